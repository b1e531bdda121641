#pragma once
// Camera matrices for the engine's left-handed frame (+Z forward), producing OpenGL clip space.
#include "engine/core/math.h"

namespace mf::render {

Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
Mat4 orthographic(float left, float right, float bottom, float top, float nearClip, float farClip);
// The view matrix of a camera at `position` turned by `rotation` (the inverse of its pose).
Mat4 viewMatrix(const Vec3& position, const Quat& rotation);
// The view matrix of an eye at `eye` looking at `target`.
Mat4 lookAtView(const Vec3& eye, const Vec3& target, const Vec3& up = Vec3::up());

// Clip-space position (x, y, z, w) of a world point.
struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
};
Vec4 transform4(const Mat4& m, const Vec3& p);

}  // namespace mf::render

namespace mf::render {
// The inverse of any invertible matrix (the identity when it is singular).
Mat4 inverse(const Mat4& m);
}  // namespace mf::render
