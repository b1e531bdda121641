#include "engine/render/occlusion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/mesh.h"
#include "engine/render/placement.h"

namespace mf::render {
namespace {

// Points nearer the eye than this (in clip w) are not projected: a face or shape that reaches
// them is taken as seen.
constexpr float kNearest = 0.05f;
constexpr float kFar = std::numeric_limits<float>::infinity();

float thinnestSide(const Mat4& world) {
  const float* m = world.m;
  float side2 = kFar;
  for (int k = 0; k < 3; ++k) side2 = std::min(side2, m[k * 4] * m[k * 4] + m[k * 4 + 1] * m[k * 4 + 1] + m[k * 4 + 2] * m[k * 4 + 2]);
  return std::sqrt(side2);
}

}  // namespace

void OcclusionMap::reset(const Mat4& viewProj, const Vec3& eye, int pixelsWide, int pixelsHigh) {
  viewProj_ = viewProj;
  eye_ = eye;
  width_ = std::max(1, (pixelsWide + kCellPixels - 1) / kCellPixels);
  height_ = std::max(1, (pixelsHigh + kCellPixels - 1) / kCellPixels);
  depth_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kFar);
  empty_ = true;
  occluders_ = 0;
}

void OcclusionMap::build(const RenderFrame& frame, const RenderCamera& cam, const CullView& view, int pixelsWide, int pixelsHigh) {
  reset(cam.proj * cam.view, cam.position, pixelsWide, pixelsHigh);
  if (cam.proj.m[11] == 0) return;
  const float boxRadius = boundingRadius(Primitive::Box);
  // Sizes in the map's own pixels: proj[5] maps a metre at unit distance to half the view's height.
  const float pixelsPerMetre = cam.proj.m[5] * 0.5f * static_cast<float>(pixelsHigh);
  for (const std::vector<RenderItem>* list : {&frame.items, &frame.statics.items})
    for (const RenderItem& it : *list) {
      if (it.mesh != Primitive::Box || it.material == Material::Transparent) continue;
      const float* m = it.world.m;
      const Vec3 centre{m[12], m[13], m[14]};
      const float radius = boxRadius * maxScale(it.world);
      float dist = 0;
      if (!view.sees(centre, radius, dist) || radius * pixelsPerMetre < kOccluderPixels * std::max(dist, 0.001f)) continue;
      if (thinnestSide(it.world) < kOccluderThickness) continue;
      addBox(it.world);
    }
}

OcclusionMap::Clip OcclusionMap::project(const Vec3& p) const {
  const float* m = viewProj_.m;
  const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
  const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
  const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  if (w < kNearest) return {0, 0, w};
  return {(x / w * 0.5f + 0.5f) * static_cast<float>(width_), (y / w * 0.5f + 0.5f) * static_cast<float>(height_), w};
}

void OcclusionMap::addBox(const Mat4& world) {
  const float* m = world.m;
  const Vec3 axis[3] = {{m[0], m[1], m[2]}, {m[4], m[5], m[6]}, {m[8], m[9], m[10]}};
  const Vec3 origin{m[12], m[13], m[14]};
  // The corners, corner i at -0.5 or +0.5 on axis k by bit k of i.
  Clip p[8];
  for (int i = 0; i < 8; ++i) {
    Vec3 corner = origin;
    for (int k = 0; k < 3; ++k) corner = corner + axis[k] * (i >> k & 1 ? 0.5f : -0.5f);
    p[i] = project(corner);
    if (p[i].w < kNearest) return;
  }
  // Each face turned to the eye gives the plane of 1/w across the screen (1/w is affine there).
  // Seen from outside, a convex body's near surface is at every point the farthest of its front
  // faces' planes: the whole silhouette is one surface, with no seams between its faces.
  Planes planes;
  for (int k = 0; k < 3; ++k) {
    const int b = (k + 1) % 3, c = (k + 2) % 3;
    Vec3 normal = cross(axis[b], axis[c]);
    if (dot(normal, axis[k]) < 0) normal = -normal;
    for (int side = 0; side < 2; ++side) {
      const Vec3 centre = origin + axis[k] * (side ? 0.5f : -0.5f);
      if (dot(side ? normal : -normal, eye_ - centre) <= 0) continue;
      // Three corners of the face: on its side of axis k, at (0, 0), (1, 0) and (0, 1) on b and c.
      const int base = side << k;
      planes.add(p[base], p[base | 1 << b], p[base | 1 << c]);
    }
  }
  if (planes.count == 0) return;
  ++occluders_;
  addSilhouette(p, planes);
}

void OcclusionMap::Planes::add(const Clip& a, const Clip& b, const Clip& c) {
  const float d1x = b.x - a.x, d1y = b.y - a.y, d2x = c.x - a.x, d2y = c.y - a.y;
  const float e1 = 1 / b.w - 1 / a.w, e2 = 1 / c.w - 1 / a.w;
  const float det = d1x * d2y - d1y * d2x;
  // A face seen edge on covers nothing, and its plane is not defined.
  if (std::abs(det) < 1e-6f) return;
  Plane& q = plane[count++];
  q.a = (e1 * d2y - e2 * d1y) / det;
  q.b = (d1x * e2 - d2x * e1) / det;
  q.c = 1 / a.w - q.a * a.x - q.b * a.y;
}

void OcclusionMap::addSilhouette(const Clip (&p)[8], const Planes& planes) {
  // The convex hull of the projected corners, counter-clockwise (Andrew's monotone chain).
  Clip sorted[8];
  std::copy(std::begin(p), std::end(p), sorted);
  std::sort(std::begin(sorted), std::end(sorted), [](const Clip& a, const Clip& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto turn = [](const Clip& o, const Clip& a, const Clip& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  Clip hull[16];
  int n = 0;
  for (int i = 0; i < 8; ++i) {
    while (n >= 2 && turn(hull[n - 2], hull[n - 1], sorted[i]) <= 0) --n;
    hull[n++] = sorted[i];
  }
  for (int i = 6, lower = n + 1; i >= 0; --i) {
    while (n >= lower && turn(hull[n - 2], hull[n - 1], sorted[i]) <= 0) --n;
    hull[n++] = sorted[i];
  }
  --n;  // the first point closes the loop
  if (n < 3) return;

  float ly = hull[0].y, hy = ly;
  for (int i = 1; i < n; ++i) ly = std::min(ly, hull[i].y), hy = std::max(hy, hull[i].y);
  const int y0 = std::max(0, static_cast<int>(std::ceil(ly))), y1 = std::min(height_, static_cast<int>(std::floor(hy)));
  if (y1 <= y0) return;
  // The grid points (cell corners) of each row inside the silhouette: a span, as it is convex.
  auto span = [&](float y, int& from, int& to) {
    float lo = 0, hi = static_cast<float>(width_);
    for (int i = 0; i < n; ++i) {
      const Clip &o = hull[i], &a = hull[i + 1];
      // The edge keeps the points with k x + c >= 0.
      const float k = -(a.y - o.y), c = (a.x - o.x) * (y - o.y) + (a.y - o.y) * o.x;
      if (k > 0) lo = std::max(lo, -c / k);
      else if (k < 0) hi = std::min(hi, -c / k);
      else if (c < 0) hi = -1;
    }
    from = static_cast<int>(std::ceil(lo));
    to = static_cast<int>(std::floor(hi));
  };
  // The nearest 1/w of the surface (its farthest depth) at each grid point of a row's span.
  auto fill = [&](int y, int from, int to, std::vector<float>& row) {
    for (int x = std::max(from, 0); x <= std::min(to, width_); ++x) {
      float inv = kFar;
      for (int i = 0; i < planes.count; ++i)
        inv = std::min(inv, planes.plane[i].a * static_cast<float>(x) + planes.plane[i].b * static_cast<float>(y) + planes.plane[i].c);
      row[static_cast<std::size_t>(x)] = inv;
    }
  };
  rowBelow_.resize(static_cast<std::size_t>(width_) + 1);
  rowAbove_.resize(static_cast<std::size_t>(width_) + 1);
  int below0 = 0, below1 = 0;
  span(static_cast<float>(y0), below0, below1);
  fill(y0, below0, below1, rowBelow_);
  for (int y = y0; y < y1; ++y) {
    int above0 = 0, above1 = 0;
    span(static_cast<float>(y + 1), above0, above1);
    fill(y + 1, above0, above1, rowAbove_);
    // Cells whose four corners are all inside.
    const int from = std::max({below0, above0, 0}), to = std::min({below1, above1, width_});
    float* row = &depth_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)];
    for (int x = from; x < to; ++x) {
      const auto i = static_cast<std::size_t>(x);
      // The farthest of the planes is concave in the screen: over a cell it is farthest at a corner.
      const float inv = std::min({rowBelow_[i], rowBelow_[i + 1], rowAbove_[i], rowAbove_[i + 1]});
      if (!(inv > 0)) continue;
      row[x] = std::min(row[x], 1 / inv);
      empty_ = false;
    }
    below0 = above0, below1 = above1;
    std::swap(rowBelow_, rowAbove_);
  }
}

bool OcclusionMap::hides(const Vec3& centre, float radius) const {
  if (empty_) return false;
  const Vec3 r{radius, radius, radius};
  const Vec3 corners[8] = {centre + Vec3{-r.x, -r.y, -r.z}, centre + Vec3{r.x, -r.y, -r.z}, centre + Vec3{-r.x, r.y, -r.z},
                           centre + Vec3{r.x, r.y, -r.z},   centre + Vec3{-r.x, -r.y, r.z}, centre + Vec3{r.x, -r.y, r.z},
                           centre + Vec3{-r.x, r.y, r.z},   centre + r};
  return hidesCorners(corners);
}

bool OcclusionMap::hides(const Mat4& world, float halfHeight) const {
  if (empty_) return false;
  const float* m = world.m;
  const Vec3 x{m[0] * 0.5f, m[1] * 0.5f, m[2] * 0.5f}, y{m[4] * halfHeight, m[5] * halfHeight, m[6] * halfHeight},
      z{m[8] * 0.5f, m[9] * 0.5f, m[10] * 0.5f}, o{m[12], m[13], m[14]};
  const Vec3 corners[8] = {o - x - y - z, o + x - y - z, o - x + y - z, o + x + y - z,
                           o - x - y + z, o + x - y + z, o - x + y + z, o + x + y + z};
  return hidesCorners(corners);
}

bool OcclusionMap::hidesCorners(const Vec3 (&corners)[8]) const {
  // A convex solid's picture lies inside that of its corners, and no point of it is nearer than
  // the nearest of them.
  float lx = kFar, hx = -kFar, ly = kFar, hy = -kFar, nearest = kFar;
  for (const Vec3& corner : corners) {
    const Clip q = project(corner);
    if (q.w < kNearest) return false;
    lx = std::min(lx, q.x), hx = std::max(hx, q.x), ly = std::min(ly, q.y), hy = std::max(hy, q.y);
    nearest = std::min(nearest, q.w);
  }
  const int x0 = std::max(0, static_cast<int>(std::floor(lx))), x1 = std::min(width_ - 1, static_cast<int>(std::floor(hx)));
  const int y0 = std::max(0, static_cast<int>(std::floor(ly))), y1 = std::min(height_ - 1, static_cast<int>(std::floor(hy)));
  if (x1 < x0 || y1 < y0) return false;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (!(depth_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] < nearest)) return false;
  return true;
}

}  // namespace mf::render
