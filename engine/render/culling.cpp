/*
 * Derives six frustum planes from a view-projection matrix and tests bounding spheres against them
 * and the far clip.
 */
#include "engine/render/culling.h"

#include <cmath>

namespace mf::render {

CullView::CullView(const Mat4& vp, Vec3 eye_, float farClip_, float pixelsPerMetre_, bool ortho_, float minPixels_)
    : eye(eye_), farClip(farClip_), pixelsPerMetre(pixelsPerMetre_), ortho(ortho_), minPixels(minPixels_) {
  // The matrix is stored by columns, so a row's entries lie four apart.
  auto row = [&](int r) { return std::array<float, 4>{vp.m[r], vp.m[4 + r], vp.m[8 + r], vp.m[12 + r]}; };
  auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // Each pair comes from -w <= axis <= w: for x, plane 0 is r3 + r0 and plane 1 is r3 - r0.
  for (int i = 0; i < 6; ++i) {
    const auto& o = i < 2 ? r0 : i < 4 ? r1 : r2;
    float s = (i % 2 == 0) ? 1.0f : -1.0f;
    Plane q{r3[0] + s * o[0], r3[1] + s * o[1], r3[2] + s * o[2], r3[3] + s * o[3]};
    float len = std::sqrt(q.a * q.a + q.b * q.b + q.c * q.c);
    // Unit normals make plane distances comparable with a radius.
    if (len > 0) q = {q.a / len, q.b / len, q.c / len, q.d / len};
    planes[static_cast<std::size_t>(i)] = q;
  }
}

bool CullView::sees(const Vec3& c, float r, float& dist) const {
  for (const Plane& p : planes)
    if (p.a * c.x + p.b * c.y + p.c * c.z + p.d < -r) return false;
  dist = distance(c, eye);
  // Judged by the nearest point: a centre at 105 with radius 10 passes a far clip of 100.
  return dist - r <= farClip;
}

}  // namespace mf::render
