#pragma once
// The Bullet side of a scene's physics world. Only engine/physics includes this header.
//
// Bullet sees three kinds of collision object, told apart by their user index:
//  - a body's solid compound (the btRigidBody), made of the solid colliders it owns;
//  - a body's trigger compound, a contact-free object that follows the body;
//  - a static collider, one object per collider.
// Game code changes components freely between steps; sync() compares each component with what
// Bullet was last given and applies the difference, so there is one path for every change. A
// static collider that came through a sync unchanged settles: it leaves the list sync() walks, and
// its object is watched, so that a move, a re-parenting or a layer change (from the scene), a new
// setting (from the collider) or a body added above it brings it back.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/detail/contacts.h"
#include "engine/physics/rigidbody.h"

namespace mf {
class Scene;
class SceneObject;
}  // namespace mf

namespace mf::detail {

enum ObjectKind : int { kBodySolid = 0, kBodyTriggers = 1, kStatic = 2 };

struct BodyRec;

// Kit code that works on Bullet directly (the raycast vehicle) hooks into every step here.
class StepListener {
public:
  virtual ~StepListener() = default;
  // After what game code changed has reached Bullet and before Bullet simulates the step.
  virtual void beforeSimulation(float dt) = 0;
  // After the new poses were written back to the components, before the step's trigger and
  // collision events.
  virtual void afterSimulation(float dt) = 0;
};

struct ColliderRec {
  Collider* collider = nullptr;
  std::uint64_t order = 0;
  std::uint64_t joined = 0;  // when it joined the world: the order sync() visits records in
  bool awake = true;         // on the list sync() walks; otherwise settled and its object watched
  BodyRec* owner = nullptr;
  // What Bullet was last given.
  ShapeDesc desc;
  Vec3 scale;
  bool built = false;
  bool trigger = false;
  int layer = 0;
  Vec3 position;  // static: world; owned: in the body's frame
  Vec3 center;
  std::uint32_t poseVersion = 0;  // of the object's transform, when the pose was last read
  std::uint64_t bodiesSeen = 0;   // the world's body changes when the owner was last looked for
  Quat rotation;
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionShape> shape;  // null when the collider's data is unusable
  std::unique_ptr<btCollisionObject> staticObject;
  bool warnedMeshOnDynamic = false;
};

struct BodyRec {
  Rigidbody* body = nullptr;
  std::uint64_t order = 0;
  std::unique_ptr<btCompoundShape> solid;
  std::unique_ptr<btCompoundShape> triggerShape;
  btEmptyShape empty;  // stands in for a body with no solid collider
  std::unique_ptr<btRigidBody> rigid;
  std::unique_ptr<btCollisionObject> triggers;
  std::vector<ColliderRec*> solidChildren;
  std::vector<ColliderRec*> triggerChildren;
  // A body with one centred solid collider uses that shape directly: Bullet sweeps only convex
  // root shapes for continuous detection.
  bool direct = false;
  bool dirty = true;       // shape set, kinematic flag or layer changed: rebuild before the step
  bool aabbDirty = false;  // a child moved inside the compound
  // What Bullet was last given.
  bool kinematic = false;
  bool gravity = true;
  float mass = 0;
  float drag = -1, angularDrag = -1, dampingStep = 0;
  CollisionDetectionMode ccd = CollisionDetectionMode::Discrete;
  int layer = 0;
  Vec3 position, linear, angular;
  Quat rotation;
  Vec3 approach;  // the velocity going into the last step, for collision reports
};

class PhysicsWorld : public ObjectWatcher {
public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Rigidbody& b);
  void removeBody(Rigidbody& b);
  Rigidbody* attachedBody(const Collider& c) const;
  // A collider's settings changed: the next sync looks at it again.
  void colliderChanged(Collider& c);
  void objectChanged(SceneObject& object) override;

  void step(float dt);
  // The first part of a step: what game code changed reaches Bullet. Public for the benchmark.
  void sync(float dt);
  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
               std::uint32_t layerMask, bool hitTriggers, bool sync = true);
  void overlapSphere(const Vec3& centre, float radius, std::vector<Ref<Collider>>& out, std::uint32_t layerMask,
                     bool hitTriggers, bool sync);

  Vec3 gravity() const { return gravity_; }
  void setGravity(const Vec3& g);
  void ignoreLayerCollision(int a, int b, bool ignore);
  bool layersCollide(int a, int b) const;
  std::uint64_t stepCount() const { return steps_; }
  // What the last sync looked at: the collider records and the bodies.
  struct SyncVisits {
    std::size_t colliders = 0, bodies = 0;
  };
  SyncVisits lastSyncVisits() const { return visits_; }

  // Listeners run in the order they were added. Removing one during a step is allowed.
  void addStepListener(StepListener& listener);
  void removeStepListener(StepListener& listener);
  btDiscreteDynamicsWorld& bulletWorld() { return world_; }
  // The Bullet body standing for `b`, or null before its first step or after it left the world.
  // It is replaced when the body's shape is rebuilt, so ask again at every step.
  btRigidBody* bulletBody(const Rigidbody& b) const { return b.rec_ ? b.rec_->rigid.get() : nullptr; }

  // Used by the broadphase filter.
  bool shouldPair(const btCollisionObject& a, const btCollisionObject& b) const;

private:
  struct Filter : btOverlapFilterCallback {
    const PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  };

  static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  void dropDestroyed();
  void wake(ColliderRec& c);
  void wakeBelow(SceneObject& root);
  bool unchangedStatic(const ColliderRec& c) const;
  void syncCollider(ColliderRec& c);
  void syncBody(BodyRec& b, float dt);
  void rebuildBody(BodyRec& b);
  void detachBody(BodyRec& b);
  void detachStatic(ColliderRec& c);
  void addStatic(ColliderRec& c);
  void applyInputs(BodyRec& b, float dt);
  void readBack();
  Vec3 approachVelocity(Handle body) const;
  BodyRec* findOwner(const Collider& c) const;
  ColliderRec* colliderAt(const btCollisionObject& o, int childIndex) const;
  void collectPairs(std::vector<ContactPair>& out);
  ContactPair makePair(ColliderRec& a, ColliderRec& b, int manifold) const;
  std::vector<ContactPoint> contactsOf(const ContactPair& p, bool forFirst) const;
  void deliver(const std::vector<ContactEvent>& events);
  void deliverSide(const ContactEvent& e, bool first, const Collision* collision);
  std::uint32_t layerBit(int layer) const { return 1u << static_cast<unsigned>(layer & 31); }
  std::uint32_t layerMask(int layer) const { return collides_[layer & 31]; }

  Scene& scene_;
  Vec3 gravity_{0, -9.81f, 0};
  std::uint32_t collides_[32];
  std::uint64_t steps_ = 0;
  std::uint64_t bodyChanges_ = 0;  // bodies added or removed: a collider's owner may change
  std::uint64_t nextOrder_ = 0;
  std::uint64_t nextJoined_ = 0;
  std::uint64_t destroyedSeen_ = 0;  // the scene's count of destroyed components at the last look
  SyncVisits visits_;

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  Filter filter_;

  std::vector<std::unique_ptr<ColliderRec>> colliders_;  // in registration order
  std::vector<ColliderRec*> awake_;                      // the ones sync() walks, in the same order
  std::vector<std::unique_ptr<BodyRec>> bodies_;         // in registration order
  ContactTracker contacts_;
  // Lists a step fills and empties again, kept so that a warm step allocates nothing for them.
  std::vector<ContactPair> stepPairs_;
  std::vector<ContactEvent> stepEvents_;
  std::vector<Handle> receivers_;  // lent to one delivery at a time
  std::vector<StepListener*> listeners_;
};

}  // namespace mf::detail
