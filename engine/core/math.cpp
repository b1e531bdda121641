/*
 * Does the vector, quaternion and matrix arithmetic behind the value types. Products apply their
 * right operand first, for quaternions and matrices alike, and the Euler conversions depend on
 * that order. Matrix elements are addressed as m[column * 4 + row] throughout.
 */
#include "engine/core/math.h"

#include <algorithm>

namespace mf {

float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

Vec3 Vec3::normalized() const {
  float len = length();
  // Too short a vector becomes zero instead of being divided by almost nothing; lookRotation tests
  // for that zero.
  return len > 1e-8f ? *this / len : Vec3{};
}

float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
Vec3 scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(const Vec3& v) const {
  Vec3 q{x, y, z};
  // Two cross products give the same result as q * v * conjugate(q), but only for a unit
  // quaternion.
  Vec3 t = cross(q, v) * 2.0f;
  return v + t * w + cross(q, t);
}

Quat Quat::normalized() const {
  float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len < 1e-8f) return {};
  return {x / len, y / len, z / len, w / len};
}

Quat Quat::angleAxis(float degrees, const Vec3& axis) {
  Vec3 n = axis.normalized();
  // A quaternion holds half the angle: 90 degrees about up gives sine and cosine of 45, about (0,
  // 0.707, 0, 0.707).
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::fromEulerDegrees(const Vec3& e) {
  // Applied Z first, then X, then Y: q = qy * qx * qz.
  return angleAxis(e.y, Vec3::up()) * angleAxis(e.x, Vec3::right()) * angleAxis(e.z, Vec3::forward());
}

namespace {
float wrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  // fmod keeps the sign, so -30 stays -30 here and becomes 330.
  if (a < 0) a += 360.0f;
  // A tiny negative angle would otherwise come out as about 360 rather than 0.
  if (a >= 360.0f - 1e-4f) a = 0;
  return a;
}
}  // namespace

Vec3 Quat::eulerDegrees() const {
  // Inverse of fromEulerDegrees (Y * X * Z), reading the rotation matrix.
  Quat q = normalized();
  float m12 = 2 * (q.y * q.z - q.w * q.x);  // row 1, column 2
  // This element is minus the sine of the X angle. Rounding can push it just past 1, where asin
  // would return NaN.
  float sinX = std::clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  // With X near 90 or -90 degrees, Y and Z turn about the same line and cannot be told apart, so
  // the whole turn goes to Y and Z is set to 0.
  if (std::fabs(sinX) > 0.9999f) {
    ex = std::asin(sinX);
    ey = std::atan2(-(2 * (q.x * q.z - q.w * q.y)), 1 - 2 * (q.y * q.y + q.z * q.z));
    ez = 0;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
  }
  return {wrapDegrees(ex * kRadToDeg), wrapDegrees(ey * kRadToDeg), wrapDegrees(ez * kRadToDeg)};
}

Quat Quat::lookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = forward.normalized();
  if (f.lengthSquared() < 1e-12f) return {};
  Vec3 r = cross(up, f).normalized();
  // When up is parallel to forward their cross product vanishes, so +Z stands in for up. Looking
  // straight up gives r = (-1, 0, 0) and u = (0, 0, 1).
  if (r.lengthSquared() < 1e-12f) r = cross(Vec3::forward(), f).normalized();
  Vec3 u = cross(f, r);
  // Columns of the rotation matrix are r, u, f.
  float trace = r.x + u.y + f.z;
  Quat q;
  // Each branch solves first for a component that is well away from zero, w here and otherwise the
  // largest of x, y and z, because s is four times that component and divides the rest. For
  // identity the trace is 3, so s is 4 and w is 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q.normalized();
}

Quat slerp(const Quat& a, const Quat& b0, float t) {
  t = clamp01(t);
  Quat b = b0;
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negative are the same rotation; flipping one makes the blend take the
  // shorter way round.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // For nearly equal rotations sin(theta) approaches zero, so a normalized straight blend replaces
  // the division by it.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  // Halfway between rotations 90 degrees apart, theta is 45 degrees and both weights are about
  // 0.541.
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float angleBetween(const Quat& a, const Quat& b) {
  // atan2 of the relative rotation stays accurate for tiny angles, where acos of the dot does not.
  Quat r = a.conjugate() * b;
  float v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  // fabs treats a quaternion and its negative alike, which keeps the result within 0 to 180
  // degrees.
  return 2.0f * std::atan2(v, std::fabs(r.w)) * kRadToDeg;
}

Mat4 Mat4::trs(const Vec3& t, const Quat& r, const Vec3& s) {
  // The columns are the rotated axes, each stretched by its own scale, so a point is scaled, then
  // rotated, then moved.
  Vec3 cx = r * Vec3{s.x, 0, 0}, cy = r * Vec3{0, s.y, 0}, cz = r * Vec3{0, 0, s.z};
  Mat4 out;
  float v[16] = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
  std::copy(v, v + 16, out.m);
  return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      // Column c of the result is this matrix applied to column c of o.
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = sum;
    }
  return r;
}

Vec3 Mat4::transformPoint(const Vec3& p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation in m[12] to m[14], as suits directions and offsets.
Vec3 Mat4::transformVector(const Vec3& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

}  // namespace mf
