/*
 * Measures a Catmull-Rom curve once so that callers can ask for positions by distance travelled
 * instead of by curve parameter. The constructor samples the curve into a table of running
 * lengths. pointAt() brings a distance into range, finds it in that table and evaluates the curve
 * there, and directionAt() compares two such points.
 */
#include "engine/kits/spline/catmull_rom.h"

#include <algorithm>
#include <cmath>

namespace mf::spline {
namespace {
constexpr int kSamples = 48;
}

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points, bool closed) : points_(std::move(points)), closed_(closed) {
  const int n = segmentCount();
  cumulative_.assign(static_cast<std::size_t>(n) * (kSamples + 1), 0.0f);
  float total = 0;
  for (int s = 0; s < n; ++s) {
    Vec3 prev = segmentPoint(s, 0);
    // The first entry of a segment repeats the total of the one before, so each segment owns 49
    // entries and 48 intervals and is interpolated without its neighbour.
    cumulative_[s * (kSamples + 1)] = total;
    for (int k = 1; k <= kSamples; ++k) {
      Vec3 p = segmentPoint(s, static_cast<float>(k) / kSamples);
      total += distance(prev, p);
      cumulative_[s * (kSamples + 1) + k] = total;
      prev = p;
    }
  }
  length_ = total;
}

int CatmullRomPath::segmentCount() const {
  const int n = static_cast<int>(points_.size());
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

Vec3 CatmullRomPath::segmentPoint(int i, float t) const {
  const int n = static_cast<int>(points_.size());
  auto at = [&](int k) {
    // % keeps the sign in C++, hence the second modulo: with 4 points, index -1 gives -1, then 3,
    // the last point.
    if (closed_) return points_[static_cast<std::size_t>(((k % n) + n) % n)];
    return points_[static_cast<std::size_t>(std::clamp(k, 0, n - 1))];
  };
  const Vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) * 0.5f;
}

float CatmullRomPath::wrap(float d) const {
  if (length_ <= 0) return 0;
  if (closed_) {
    d = std::fmod(d, length_);
    return d < 0 ? d + length_ : d;
  }
  return std::clamp(d, 0.0f, length_);
}

void CatmullRomPath::locate(float d, int& segment, float& t) const {
  d = wrap(d);
  // The first entry greater than d ends the interval that holds it: index 50 means segment 1, k =
  // 1, between entries 49 and 50. At the full length no entry is greater, and the last interval is
  // used.
  auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
  std::size_t idx = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - cumulative_.begin()));
  idx = std::min(idx, cumulative_.size() - 1);
  // Samples of one segment never straddle into the next: step back onto a sample pair.
  if (idx % (kSamples + 1) == 0) --idx;
  segment = static_cast<int>(idx / (kSamples + 1));
  const std::size_t k = idx % (kSamples + 1);
  const float a = cumulative_[idx - 1], b = cumulative_[idx];
  const float frac = b > a ? (d - a) / (b - a) : 0.0f;
  t = (static_cast<float>(k - 1) + std::clamp(frac, 0.0f, 1.0f)) / kSamples;
}

Vec3 CatmullRomPath::pointAt(float d) const {
  if (points_.empty()) return {};
  if (segmentCount() == 0) return points_.front();
  int s;
  float t;
  locate(d, s, t);
  return segmentPoint(s, t);
}

Vec3 CatmullRomPath::directionAt(float d) const {
  if (segmentCount() == 0 || length_ <= 0) return {};
  // A path 10 long is probed 0.01 to either side; at the ends of an open path the clamps leave a
  // one-sided difference.
  const float h = std::min(0.05f, length_ * 0.001f);
  float a = d - h, b = d + h;
  if (!closed_) {
    a = std::clamp(a, 0.0f, length_);
    b = std::clamp(b, 0.0f, length_);
  }
  Vec3 dir = pointAt(b) - pointAt(a);
  return dir.lengthSquared() > 0 ? dir.normalized() : Vec3{};
}

}  // namespace mf::spline
