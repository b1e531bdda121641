#pragma once
// What one pass can see: the view frustum, how far, and how small a shape may be before it is not
// worth its vertices. Shapes and groups of shapes are tested as bounding spheres.
#include <array>

#include "engine/core/math.h"

namespace mf::render {

struct Plane {
  float a, b, c, d;
};

struct CullView {
  std::array<Plane, 6> planes{};
  Vec3 eye;
  float farClip = 1e30f;        // spheres wholly beyond it are skipped
  float pixelsPerMetre = 1;     // at unit distance; for an orthographic view, at any distance
  bool ortho = false;
  float minPixels = 0;          // radius in pixels below which a shape is skipped

  CullView(const Mat4& viewProj, Vec3 eye, float farClip, float pixelsPerMetre, bool ortho, float minPixels);

  // Inside the frustum and within the far clip; `dist` gets the distance to the centre.
  bool sees(const Vec3& centre, float radius, float& dist) const;
  // Large enough on screen when its nearest point is `dist` away.
  bool bigEnough(float radius, float dist) const {
    return radius * pixelsPerMetre >= minPixels * (ortho ? 1.0f : std::max(dist, 0.001f));
  }
};

}  // namespace mf::render
