#pragma once
// Conversions between the engine's math types and Bullet's. Both use the same quaternion
// product and rotate vectors the same way, so values pass through component by component.
#include <LinearMath/btTransform.h>

#include "engine/core/math.h"

namespace mf::detail {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace mf::detail
