/*
 * Defines plain aggregates that are copied freely and own nothing, with the short arithmetic
 * inline and the longer operations only declared. A default Quat or Mat4 is the identity, while a
 * default vector is zero. Functions take and return angles in degrees, and the constants convert
 * where trigonometry needs radians.
 */
#pragma once
// Small value types for positions, rotations and colours.
// Coordinates: Y is up, +Z is forward, +X is right (a left-handed frame).
// Euler angles are in degrees and apply Z, then X, then Y.
#include <cmath>

namespace mf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

// Both lerps pass t through this, so they never extrapolate: lerp(0, 10, 1.5) is 10.
float clamp01(float t);
// Lerp(a, b, t) = a + (b - a) * clamp(t, 0, 1).
float lerp(float a, float b, float t);

struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // The divisor is not tested, so callers must rule out zero, as normalized does.
  Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  // Compares components exactly, without a tolerance, so values that differ only by rounding are
  // unequal.
  friend bool operator==(const Vec3&, const Vec3&) = default;

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  // Saves the square root when comparing lengths; the limit must then be squared too, so 0.5
  // becomes 0.25.
  float lengthSquared() const { return x * x + y * y + z * z; }
  Vec3 normalized() const;

  static Vec3 zero() { return {0, 0, 0}; }
  static Vec3 one() { return {1, 1, 1}; }
  static Vec3 up() { return {0, 1, 0}; }
  static Vec3 forward() { return {0, 0, 1}; }
  static Vec3 right() { return {1, 0, 0}; }
};

inline Vec3 operator*(float s, const Vec3& v) { return v * s; }
float dot(const Vec3& a, const Vec3& b);
Vec3 cross(const Vec3& a, const Vec3& b);
float distance(const Vec3& a, const Vec3& b);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
// Multiplies component by component, unlike dot and cross.
Vec3 scale(const Vec3& a, const Vec3& b);

struct Quat {
  // x, y and z hold the axis times the sine of half the angle, and w the cosine.
  float x = 0, y = 0, z = 0, w = 1;

  // A quaternion and its negative compare unequal though they rotate alike; angleBetween gives 0
  // for them.
  friend bool operator==(const Quat&, const Quat&) = default;
  Quat operator*(const Quat& o) const;
  Vec3 operator*(const Vec3& v) const;

  // This is the inverse rotation only while the quaternion has unit length.
  Quat conjugate() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  Vec3 eulerDegrees() const;

  static Quat identity() { return {}; }
  static Quat fromEulerDegrees(const Vec3& e);
  static Quat fromEulerDegrees(float x, float y, float z) { return fromEulerDegrees({x, y, z}); }
  static Quat angleAxis(float degrees, const Vec3& axis);
  // up need not be perpendicular to forward; it only settles the roll. A zero forward gives the
  // identity.
  static Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3::up());
};

Quat slerp(const Quat& a, const Quat& b, float t);
// The angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// Column-major affine matrix, the layout OpenGL expects.
struct Mat4 {
  // Each group of four is a column, so the translation lies in m[12], m[13] and m[14].
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s);
  Mat4 operator*(const Mat4& o) const;
  Vec3 transformPoint(const Vec3& p) const;
  Vec3 transformVector(const Vec3& v) const;
};

}  // namespace mf
