#pragma once
// OcclusionMap: a coarse depth picture of the large boxes a camera sees (the blocks of the city's
// buildings, walls, containers), drawn on the CPU before the pass, so that shapes wholly behind
// them are not sent at all. A street-level view looks at the first row of buildings and little
// else, yet the frustum holds the whole district behind them; a software rasteriser pays for every
// triangle it is sent, hidden or not.
//
// It never hides what could show: a cell counts as covered only where a box's silhouette covers all
// of it, with the box's farthest depth in that cell, and a shape is hidden only when every cell its
// bounds may touch is covered nearer than its nearest point.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/culling.h"
#include "engine/render/frame.h"

namespace mf::render {

class OcclusionMap {
public:
  // Target pixels per side of a cell.
  static constexpr int kCellPixels = 4;
  // A box is drawn into the map only from this many pixels of bounding radius: smaller ones
  // cover few whole cells and would cost more to draw than they hide.
  static constexpr float kOccluderPixels = 24.0f;
  // Nor is a box thinner than this: roads, kerbs, ledges, roofs and window bands are hundreds of
  // boxes, and little stands wholly behind them.
  static constexpr float kOccluderThickness = 1.0f;

  // Draws the map for `cam`'s pass, whose viewport is `pixelsWide` x `pixelsHigh` (the map's
  // resolution, whatever the pass draws at): the opaque boxes among the frame's moving and static
  // shapes that `view` sees, large enough in those pixels. An orthographic view gets an empty map.
  void build(const RenderFrame& frame, const RenderCamera& cam, const CullView& view, int pixelsWide, int pixelsHigh);
  // Whether a sphere lies wholly behind the boxes drawn.
  bool hides(const Vec3& centre, float radius) const;
  // Whether a shape placed by `world` lies wholly behind them: the unit cube's extent, `halfHeight`
  // up and down (the capsule's is 1).
  bool hides(const Mat4& world, float halfHeight = 0.5f) const;
  // How many boxes were drawn into the map.
  int occluders() const { return occluders_; }
  // The map, for looking at: cells across and down (bottom row first) and each cell's depth.
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<float>& depths() const { return depth_; }

  // The parts of build, for a map drawn by hand: an empty map, then boxes (the unit cube placed
  // by `world`, as the renderer's Box).
  void reset(const Mat4& viewProj, const Vec3& eye, int pixelsWide, int pixelsHigh);
  void addBox(const Mat4& world);

private:
  struct Clip {
    float x, y, w;
  };
  struct Plane {
    float a, b, c;  // 1/w = a x + b y + c, in cells
  };
  struct Planes {
    Plane plane[3];  // a box shows at most three faces
    int count = 0;
    void add(const Clip& a, const Clip& b, const Clip& c);
  };
  Clip project(const Vec3& p) const;
  void addSilhouette(const Clip (&corners)[8], const Planes& planes);
  bool hidesCorners(const Vec3 (&corners)[8]) const;

  Mat4 viewProj_;
  Vec3 eye_;
  int width_ = 0, height_ = 0;  // in cells
  bool empty_ = true;
  int occluders_ = 0;
  std::vector<float> depth_;  // per cell: the view depth (clip w) beyond which all is hidden
  std::vector<float> rowBelow_, rowAbove_;  // scratch for one silhouette: 1/w along two grid rows
};

}  // namespace mf::render
