// The query side of PhysicsWorld.
#include <algorithm>

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/physics_world.h"

namespace mf::detail {

namespace {
// Keeps the ray's end point finite when the caller passes an infinite distance.
constexpr float kLongestRay = 1e6f;
}  // namespace

// Finds the nearest collider along a ray. `direction` need not be normalised, and `hit` is written
// only when the result is true.
bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           std::uint32_t layerMask, bool hitTriggers, bool syncFirst) {
  float length = direction.length();
  // Written as negated comparisons so that NaN is rejected along with zero and negative values.
  if (!(length > 0) || !(maxDistance > 0)) return false;
  maxDistance = std::min(maxDistance, kLongestRay);
  if (syncFirst) {
    sync(0);  // colliders and moves made since the last step count
    // The ray test culls by broadphase boxes, so objects that sync() moved would be missed or
    // found at their old place without this.
    world_.updateAabbs();
  }

  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    std::uint32_t layers = ~0u;
    bool triggers = false;
    int child = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (!triggers && !o->hasContactResponse()) return false;
      // Replaces Bullet's two-way filter: only the object's group counts, not the layers it
      // collides with.
      return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layers) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      // For a compound, Bullet reports the child index in the triangle index field. Results arrive
      // only when nearer than the last one kept, so `child` stays matched to the closest hit.
      // colliderAt() ignores the index for a static collider or a lone child, where it may be -1
      // or a real triangle.
      child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
  };
  const btVector3 from = toBt(origin);
  // Direction (0, 0, 2) with a distance of 10 is scaled by 5, ending 10 units away.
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
  // The fraction refers to the capped length: 0.25 of 100 gives 25.
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.collider = Ref<Collider>(*c->collider);
  hit.rigidbody = c->owner ? Ref<Rigidbody>(*c->owner->body) : Ref<Rigidbody>();
  return true;
}

// Appends the colliders touching the sphere to `out` without clearing it; a radius that is zero,
// negative or NaN adds nothing.
void PhysicsWorld::overlapSphere(const Vec3& centre, float radius, std::vector<Ref<Collider>>& out,
                                 std::uint32_t layerMask, bool hitTriggers, bool syncFirst) {
  if (!(radius > 0)) return;
  if (syncFirst) {
    sync(0);
    world_.updateAabbs();
  }
  btSphereShape sphere(radius);
  // The probe and its shape live on the stack and are never added to the world, so nothing has to
  // be removed afterwards.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));

  struct Callback : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* world = nullptr;
    const btCollisionObject* probe = nullptr;
    std::vector<Ref<Collider>>* out = nullptr;
    std::size_t first = 0;
    std::uint32_t layers = ~0u;
    bool triggers = false;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o == probe || (!triggers && !o->hasContactResponse())) return false;
      return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layers) != 0;
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
      // Bullet may hand over the two objects in either order, so the probe's side is looked up for
      // each contact.
      const bool probeFirst = a->getCollisionObject() == probe;
      const btCollisionObject* other = probeFirst ? b->getCollisionObject() : a->getCollisionObject();
      ColliderRec* c = world->colliderAt(*other, probeFirst ? indexB : indexA);
      if (!c) return 0;
      Ref<Collider> ref(*c->collider);
      // One collider can report several contact points. The search starts at `first`, so
      // duplicates are dropped within this query only, and entries the caller already had do not
      // count.
      if (std::find(out->begin() + static_cast<std::ptrdiff_t>(first), out->end(), ref) == out->end()) out->push_back(ref);
      return 0;
    }
  };
  Callback cb;
  cb.world = this;
  cb.probe = &probe;
  cb.out = &out;
  cb.first = out.size();
  cb.layers = layerMask;
  cb.triggers = hitTriggers;
  world_.contactTest(&probe, cb);
}

}  // namespace mf::detail
