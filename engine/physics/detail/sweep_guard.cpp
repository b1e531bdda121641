/*
 * Limits a body's velocity before a step by sweeping a box along the path it is about to take.
 * fit() measures the box and apply() does the sweep, doing nothing until fit() has run. The
 * callback narrows the sweep to static and kinematic solids that the body's own collision filter
 * accepts.
 */
#include "engine/physics/detail/sweep_guard.h"

#include <algorithm>

namespace mf::detail {

bool sweepIgnores(const btCollisionObject& o, const btRigidBody& self) {
  // The body's own trigger compound shares its user pointer.
  return &o == &self || o.getUserPointer() == self.getUserPointer() || !o.hasContactResponse();
}

void filterLike(const btRigidBody& self, int& group, int& mask) {
  // Without a broadphase proxy, the caller's group and mask stay as they were.
  if (const btBroadphaseProxy* p = self.getBroadphaseHandle()) {
    group = p->m_collisionFilterGroup;
    mask = p->m_collisionFilterMask;
  }
}

namespace {
// Static and kinematic solids in the way of the body's box during the coming step.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  const btRigidBody* self;
  SweepCallback(const btVector3& from, const btVector3& to, const btRigidBody* body)
      : ClosestConvexResultCallback(from, to), self(body) {
    filterLike(*body, m_collisionFilterGroup, m_collisionFilterMask);
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
    const auto& o = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o.isStaticOrKinematicObject() && !sweepIgnores(o, *self);
  }
};
}  // namespace

void SweepGuard::fit(const btRigidBody& body) {
  btVector3 lo, hi;
  body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
  // In the body's frame, since the box was taken at the identity transform; an off-centre compound
  // needs this offset in apply().
  centre_ = (lo + hi) * 0.5f;
  btVector3 half = (hi - lo) * 0.5f;
  half.setMax(btVector3(0.05f, 0.05f, 0.05f));
  shape_ = std::make_unique<btBoxShape>(half);
}

void SweepGuard::apply(btCollisionWorld& world, btRigidBody& body, float dt) const {
  if (!shape_) return;
  const btVector3 v = body.getLinearVelocity();
  const btVector3 move = v * dt;
  const btVector3 half = shape_->getHalfExtentsWithMargin();
  const float minHalf = std::min({half.x(), half.y(), half.z()});
  // Skips moves shorter than half the smallest half extent: with 0.5, anything under 0.25 per
  // step.
  if (move.length2() < 0.25f * minHalf * minHalf) return;
  btTransform from = body.getWorldTransform() * btTransform(btQuaternion::getIdentity(), centre_);
  btTransform to = from;
  to.setOrigin(from.getOrigin() + move);
  SweepCallback cb(from.getOrigin(), to.getOrigin(), &body);
  world.convexSweepTest(shape_.get(), from, to, cb);
  if (!cb.hasHit()) return;
  btVector3 n = cb.m_hitNormalWorld.normalized();
  // Turned against the motion, so that a negative `into` below means approaching.
  if (n.dot(move) > 0) n = -n;
  const float into = v.dot(n);
  if (into >= 0) return;
  const float allowed = std::max(0.0f, cb.m_closestHitFraction - 0.02f);
  // Only the part along the normal shrinks; sliding speed stays. A hit at fraction 0.52 allows
  // 0.5, so an approach at 10 becomes 5.
  body.setLinearVelocity(v - n * (into * (1.0f - allowed)));
}

}  // namespace mf::detail
