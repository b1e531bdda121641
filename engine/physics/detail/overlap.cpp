#include "engine/physics/detail/overlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace mf::detail {

namespace {

struct AnyPenetration : btCollisionWorld::ContactResultCallback {
  bool found = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() < 0) found = true;
    return 0;
  }
};

}  // namespace

bool shapesOverlap(btCollisionWorld& world, const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                   const btTransform& tb) {
  btVector3 loA, hiA, loB, hiB;
  a.getAabb(ta, loA, hiA);
  b.getAabb(tb, loB, hiB);
  if (!TestAabbAgainstAabb2(loA, hiA, loB, hiB)) return false;
  if (a.isConvex() && b.isConvex()) {
    // GJK measures the shapes without their margins; they overlap when closer than both margins.
    const auto& ca = static_cast<const btConvexShape&>(a);
    const auto& cb = static_cast<const btConvexShape&>(b);
    btGjkEpaSolver2::sResults r;
    if (!btGjkEpaSolver2::Distance(&ca, ta, &cb, tb, tb.getOrigin() - ta.getOrigin(), r)) return true;
    return r.distance < ca.getMargin() + cb.getMargin();
  }
  // A triangle mesh on either side: ask the collision algorithms, with throwaway objects.
  btCollisionObject oa, ob;
  oa.setCollisionShape(const_cast<btCollisionShape*>(&a));
  oa.setWorldTransform(ta);
  ob.setCollisionShape(const_cast<btCollisionShape*>(&b));
  ob.setWorldTransform(tb);
  AnyPenetration cb;
  world.contactPairTest(&oa, &ob, cb);
  return cb.found;
}

}  // namespace mf::detail
