/*
 * Builds projection and view matrices, applies them to points and inverts them. Matrices are
 * column-major: elements 12 to 14 hold the translation, and points are columns multiplied from the
 * right. A world point therefore goes through projection times view, and transform4 leaves the
 * division by w to its caller.
 */
#include "engine/render/render_math.h"

#include <cmath>

namespace mf::render {

// Depth n lands on -1 and f on 1 after the division by w. With n = 1 and f = 3, elements 10 and 14
// are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1. n and f must differ, and
// aspect must not be zero.
Mat4 perspective(float fovYDegrees, float aspect, float n, float f) {
  float t = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
  Mat4 m;
  // A new Mat4 is the identity; leaving element 15 at 1 would make w come out as z + 1.
  for (float& v : m.m) v = 0;
  m.m[0] = t / aspect;
  m.m[5] = t;
  // Left-handed: the eye looks along +Z, which clip space keeps as w = z.
  m.m[10] = (f + n) / (f - n);
  m.m[11] = 1;
  m.m[14] = -2 * f * n / (f - n);
  return m;
}

// Keeps the identity's remaining elements, so w stays 1. Each axis is scaled and shifted onto -1
// to 1: with l = 0 and r = 10, x = 10 gives 0.2 * 10 - 1 = 1. Opposite bounds must differ.
Mat4 orthographic(float l, float r, float b, float t, float n, float f) {
  Mat4 m;
  m.m[0] = 2 / (r - l);
  m.m[5] = 2 / (t - b);
  m.m[10] = 2 / (f - n);
  m.m[12] = -(r + l) / (r - l);
  m.m[13] = -(t + b) / (t - b);
  m.m[14] = -(f + n) / (f - n);
  return m;
}

Mat4 viewMatrix(const Vec3& position, const Quat& rotation) {
  // The conjugate is the inverse only for a unit quaternion, so the rotation must be normalized.
  Quat inv = rotation.conjugate();
  Vec3 x = inv * Vec3::right(), y = inv * Vec3::up(), z = inv * Vec3::forward();
  // Turning the negated position makes the camera's own position map to the origin.
  Vec3 t = inv * -position;
  Mat4 m;
  float v[16] = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
  for (int i = 0; i < 16; ++i) m.m[i] = v[i];
  return m;
}

Mat4 lookAtView(const Vec3& eye, const Vec3& target, const Vec3& up) {
  Vec3 f = (target - eye).normalized();
  // An up vector within about 2.6 degrees of the view line, either way, gives no stable sideways
  // axis, so forward stands in for it, as when looking straight down.
  Vec3 u = std::fabs(dot(f, up.normalized())) > 0.999f ? Vec3::forward() : up;
  return viewMatrix(eye, Quat::lookRotation(f, u));
}

Vec4 transform4(const Mat4& m, const Vec3& p) {
  const float* a = m.m;
  return {a[0] * p.x + a[4] * p.y + a[8] * p.z + a[12], a[1] * p.x + a[5] * p.y + a[9] * p.z + a[13],
          a[2] * p.x + a[6] * p.y + a[10] * p.z + a[14], a[3] * p.x + a[7] * p.y + a[11] * p.z + a[15]};
}

}  // namespace mf::render

namespace mf::render {

// Fills inv with the adjugate, the transposed cofactors, and divides it by the determinant. It
// makes no assumption about the bottom row, so projections can be inverted too.
Mat4 inverse(const Mat4& mat) {
  const float* m = mat.m;
  float inv[16];
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  // Expands along elements 0 to 3, reusing the cofactors already computed.
  float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  Mat4 out;
  // The limit is absolute, so tiny scales count as singular as well: a uniform scale of 1e-7 has
  // determinant 1e-21 and yields the identity.
  if (std::fabs(det) < 1e-20f) return out;
  for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
  return out;
}

}  // namespace mf::render
