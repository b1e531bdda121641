// The query side of PhysicsWorld.
#include <algorithm>

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/physics_world.h"

namespace mf::detail {

namespace {
constexpr float kLongestRay = 1e6f;
}  // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           std::uint32_t layerMask, bool hitTriggers) {
  float length = direction.length();
  if (!(length > 0) || !(maxDistance > 0)) return false;
  maxDistance = std::min(maxDistance, kLongestRay);
  sync(0);  // colliders and moves made since the last step count
  world_.updateAabbs();

  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    std::uint32_t layers = ~0u;
    bool triggers = false;
    int child = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (!triggers && !o->hasContactResponse()) return false;
      return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layers) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
  };
  const btVector3 from = toBt(origin);
  const btVector3 to = toBt(origin + direction * (maxDistance / length));
  Callback cb(from, to);
  cb.layers = layerMask;
  cb.triggers = hitTriggers;
  world_.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  ColliderRec* c = colliderAt(*cb.m_collisionObject, cb.child);
  if (!c) return false;
  hit.point = fromBt(cb.m_hitPointWorld);
  hit.normal = fromBt(cb.m_hitNormalWorld.normalized());
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.collider = Ref<Collider>(*c->collider);
  hit.rigidbody = c->owner ? Ref<Rigidbody>(*c->owner->body) : Ref<Rigidbody>();
  return true;
}

}  // namespace mf::detail
