#pragma once
// A Catmull-Rom path through control points, walked by arc length. Open paths repeat their end
// points as the outer tangent handles; closed paths wrap round.
#include <vector>

#include "engine/core/math.h"

namespace mf::spline {

class CatmullRomPath {
public:
  CatmullRomPath() = default;
  CatmullRomPath(std::vector<Vec3> points, bool closed);

  float length() const { return length_; }
  bool empty() const { return points_.empty(); }
  // The point at `distance` along the path, clamped to it (wrapped when closed).
  Vec3 pointAt(float distance) const;
  // The unit direction of travel at `distance` (zero on a path of one point).
  Vec3 directionAt(float distance) const;

  // The curve of segment `i` (from point i to i + 1) at parameter t in 0..1.
  Vec3 segmentPoint(int i, float t) const;

private:
  float wrap(float distance) const;
  // Segment index and parameter for an arc length.
  void locate(float distance, int& segment, float& t) const;
  int segmentCount() const;

  std::vector<Vec3> points_;
  bool closed_ = false;
  float length_ = 0;
  // Arc length at each sample of each segment; kSamples + 1 entries per segment.
  std::vector<float> cumulative_;
};

}  // namespace mf::spline
