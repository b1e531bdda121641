#pragma once
// How much of a shape a camera's view can show: whether it is drawn at all, and whether its coarse
// mesh draws the same picture. Both are judged in pixels of the target the 3D view is drawn into,
// at the render scale, so that a lower quality step, which draws fewer pixels, also spends fewer
// triangles on detail those pixels cannot show.
#include "engine/render/culling.h"
#include "engine/render/frame.h"

namespace mf::render {

// A shape whose bounding sphere is under this many pixels in radius is drawn with its coarse mesh.
inline constexpr float kCoarsePixels = 12.0f;
// Under this many, it is not drawn at all.
inline constexpr float kSmallestPixels = 1.5f;

// The camera's pixels per metre at unit distance (at any distance for an orthographic one) in a
// target `targetHeight` pixels tall.
float pixelsPerMetre(const RenderCamera& cam, int targetHeight);

// What one camera pass draws: its frustum, as far as anything can be seen (the fog hides what
// lies past its end), and shapes at least kSmallestPixels across.
CullView cameraView(const RenderCamera& cam, const Lighting& lighting, int targetHeight);

// The main camera's judgement of detail. Moving shapes are placed once a frame for every pass, so
// the frame's first camera, the one the player looks through, decides which mesh each one gets.
struct DetailJudge {
  Vec3 eye;
  float pixelsPerMetre = 0;  // 0: no perspective view, every shape keeps its full mesh

  static DetailJudge of(const RenderFrame& frame, int targetHeight);
  // Whether a shape of bounding radius `radius` centred at `centre` takes its coarse mesh.
  bool coarse(const Vec3& centre, float radius) const;
};

}  // namespace mf::render
