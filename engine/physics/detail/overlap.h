#pragma once
// An exact, memoryless overlap test of two shapes. Trigger state uses it rather than Bullet's
// persistent contact points, which can outlive the overlap they came from.
#include <btBulletCollisionCommon.h>

namespace mf::detail {

bool shapesOverlap(btCollisionWorld& world, const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                   const btTransform& tb);

}  // namespace mf::detail
