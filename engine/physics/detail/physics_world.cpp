/*
 * Mirrors the scene's colliders and rigidbodies into a Bullet world and carries the results of
 * each step back to them. A step runs in a fixed order: destroyed components leave, sync pushes
 * component state into Bullet, pending forces go in, Bullet simulates, readBack updates transforms
 * and velocities, and then contact pairs are collected and events delivered. Records remember the
 * values last exchanged with each component, so a difference at the next sync means game code
 * changed something. Adding a component or changing a collider just marks or wakes its record; the
 * Bullet objects follow in the next sync. Static colliders that have settled leave the awake list
 * and are watched through their object until they are woken.
 */
#include "engine/physics/detail/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/shapes.h"

namespace mf::detail {

namespace {

// Below these speeds for two seconds a body falls asleep. Bullet's defaults would put a slowly
// rolling car to sleep.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;
// Bullet takes a mass of zero to mean an immovable body, so a dynamic body's mass is raised to at
// least this.
constexpr float kMinMass = 1e-6f;

// The pose of `point` (local to `from`) in the frame of `body`: composed from local values, so
// it does not wobble as the body moves through the world.
void poseInBody(const SceneObject& from, const SceneObject& body, Vec3 point, Vec3& position, Quat& rotation) {
  // The walk starts at `from` and stops before the body's own transform. When both are the same
  // object the loop does not run, and the rotation stays identity.
  Quat q = Quat::identity();
  for (const Transform* t = &from.transform(); t && &t->object() != &body; t = t->parent()) {
    point = t->localPosition() + t->localRotation() * scale(t->localScale(), point);
    q = t->localRotation() * q;
  }
  // A Bullet pose carries no scale, so the body's scale is applied to the point here; its position
  // and rotation are left out because the rigid body supplies them. A child at local (1, 0, 0)
  // under a body of scale 2 puts its origin at (2, 0, 0).
  position = scale(body.transform().lossyScale(), point);
  rotation = q;
}

// Bullet's damping d scales a velocity by (1 - d)^dt; ours scales it by 1 / (1 + drag * dt).
float dampingFor(float drag, float dt) {
  // Besides meaning no damping, this keeps a zero dt out of the division below.
  if (drag <= 0 || dt <= 0) return 0;
  // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and dt 0.02, d is 1 - 1.02^-50,
  // about 0.63, and 0.37^0.02 gives back the wanted factor of about 0.98. The result depends on
  // dt, so syncBody recomputes it when the step length changes.
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

btVector3 inertiaOf(const btCollisionShape& shape, float mass) {
  if (shape.getShapeType() == EMPTY_SHAPE_PROXYTYPE) return btVector3(1, 1, 1) * (mass * 0.1f);  // a ball of 0.5 m
  btVector3 inertia(0, 0, 0);
  shape.calculateLocalInertia(mass, inertia);
  return inertia;
}

bool nonZero(const Vec3& v) { return v.x != 0 || v.y != 0 || v.z != 0; }

}  // namespace

// Pairs with a trigger side get no contact points from Bullet: collectPairs tests them itself.
void PhysicsWorld::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // This skips the narrow phase but leaves the pair in the broadphase cache. A body with no solid
  // colliders carries the same flag, so its empty shape is not sent to the collision algorithms
  // here either.
  if (!a->hasContactResponse() || !b->hasContactResponse()) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Both layers must accept each other before shouldPair looks at what the objects are. Bullet asks
// when a pair is formed, not on each step, so a changed answer takes effect once the objects
// rejoin the world.
bool PhysicsWorld::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  return world->shouldPair(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                           *static_cast<const btCollisionObject*>(p1->m_clientObject));
}

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      dispatcher_(&config_),
      world_(&dispatcher_, &broadphase_, &solver_, &config_) {
  // With this off, Bullet's step refreshes the bounds of active objects and passes over sleeping
  // ones, so code that moves a sleeping object must update its bounds itself.
  world_.setForceUpdateAllAabbs(false);
  // One mask per layer with every bit set: all layers meet until ignoreLayerCollision clears a
  // bit.
  std::fill(std::begin(collides_), std::end(collides_), ~0u);
  // Kinematic bodies meet static triggers on purpose; the dispatcher would warn about it.
  dispatcher_.setDispatcherFlags(dispatcher_.getDispatcherFlags() | btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
  dispatcher_.setNearCallback(&PhysicsWorld::nearCallback);
  filter_.world = this;
  world_.getPairCache()->setOverlapFilterCallback(&filter_);
  world_.setGravity(toBt(gravity_));
  scene_.addWatcher(*this);
}

PhysicsWorld::~PhysicsWorld() {
  // The scene's objects are gone by now (a live scene's components left in onDisable); only
  // Bullet's side is left to take apart, and the components are not touched.
  for (auto& b : bodies_) detachBody(*b);
  // The Bullet world holds raw pointers to these objects, so they leave it before the records that
  // own them are freed.
  for (auto& c : colliders_) detachStatic(*c);
  scene_.removeWatcher(*this);
}

// ---- registration ----

void PhysicsWorld::addCollider(Collider& c) {
  if (c.rec_) return;
  // Assigned once and kept when the collider leaves and rejoins, so its place in the event order
  // does not change.
  if (!c.order_) c.order_ = ++nextOrder_;
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &c;
  rec->order = c.order_;
  // Unlike the order, this is new at each registration. It grows with every append, which keeps
  // the awake list sorted by it; wake's binary search depends on that.
  rec->joined = ++nextJoined_;
  c.rec_ = rec.get();
  awake_.push_back(rec.get());
  colliders_.push_back(std::move(rec));
}

void PhysicsWorld::removeCollider(Collider& c) {
  ColliderRec* rec = c.rec_;
  if (!rec) return;
  if (rec->owner) detachBody(*rec->owner);  // its compound points at this collider's shape
  detachStatic(*rec);
  // A record is either in the awake list or settled with its object watched, so exactly one of the
  // two has to be undone.
  if (rec->awake)
    awake_.erase(std::find(awake_.begin(), awake_.end(), rec));
  else
    c.object().watch(false);
  c.rec_ = nullptr;
  std::uint64_t order = rec->order;
  colliders_.erase(std::find_if(colliders_.begin(), colliders_.end(), [&](auto& p) { return p.get() == rec; }));
  // The collider is still alive (it is being disabled or destroyed), so its exits can name it.
  std::vector<ContactEvent> exits;
  // Solid pairs are forgotten without an event, since the tracker has no exit kind for collisions.
  for (const ContactPair& p : contacts_.drop(order))
    if (p.trigger) exits.push_back({ContactKind::Exit, p});
  // Delivered last, when the record is already out of the lists and the tracker, so code reacting
  // to an exit does not find a half-removed collider.
  deliver(exits);
}

void PhysicsWorld::addBody(Rigidbody& b) {
  if (b.rec_) return;
  auto rec = std::make_unique<BodyRec>();
  rec->body = &b;
  rec->order = ++nextOrder_;
  b.rec_ = rec.get();
  bodies_.push_back(std::move(rec));
  // Makes bodiesSeen stale in every collider record, so unchangedStatic fails and the owner is
  // looked up again at the collider's next sync.
  ++bodyChanges_;
  wakeBelow(b.object());  // settled colliders on it or below may belong to it now
}

void PhysicsWorld::removeBody(Rigidbody& b) {
  BodyRec* rec = b.rec_;
  if (!rec) return;
  detachBody(*rec);
  // These need no wake: sync does not settle a collider that has an owner, so they are still in
  // the awake list.
  for (auto& c : colliders_)
    if (c->owner == rec) c->owner = nullptr;  // the next sync finds them a new home
  b.rec_ = nullptr;
  ++bodyChanges_;
  bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [&](auto& p) { return p.get() == rec; }));
}

void PhysicsWorld::wake(ColliderRec& c) {
  if (c.awake) return;
  c.awake = true;
  c.collider->object().watch(false);
  // Inserting by join number keeps the sync order independent of the order in which colliders
  // wake: with 1, 4 and 7 awake, 5 goes between 4 and 7. The insertion shifts entries, so this
  // must not run while sync walks the list.
  auto at = std::lower_bound(awake_.begin(), awake_.end(), c.joined,
                             [](const ColliderRec* r, std::uint64_t joined) { return r->joined < joined; });
  awake_.insert(at, &c);
}

void PhysicsWorld::wakeBelow(SceneObject& root) {
  // An unwatched object has no settled collider to wake, but the walk still continues to its
  // children.
  if (root.watched()) objectChanged(root);
  for (Transform* child : root.transform().children()) wakeBelow(child->object());
}

void PhysicsWorld::colliderChanged(Collider& c) {
  if (c.rec_) wake(*c.rec_);
}

// Wakes all registered colliders on the object, whichever of them the change concerns; those
// without a record are passed over.
void PhysicsWorld::objectChanged(SceneObject& object) {
  for (Component* comp : object.components())
    if (comp->type().isA(Collider::staticType()))
      if (ColliderRec* rec = static_cast<Collider*>(comp)->rec_) wake(*rec);
}

// Answers from the last sync: a body added since then does not show up yet, and a static or
// unregistered collider gives null.
Rigidbody* PhysicsWorld::attachedBody(const Collider& c) const {
  return c.rec_ && c.rec_->owner ? c.rec_->owner->body : nullptr;
}

// The nearest body wins, starting with the collider's own object and going up through its parents.
// A destroyed or unregistered body does not end the search, so a collider under it can belong to a
// body higher up.
BodyRec* PhysicsWorld::findOwner(const Collider& c) const {
  for (const Transform* t = &c.object().transform(); t; t = t->parent())
    for (Component* comp : t->object().components())
      if (!comp->isDestroyed() && comp->type().isA(Rigidbody::staticType())) {
        auto* body = static_cast<Rigidbody*>(comp);
        if (body->rec_) return body->rec_;
      }
  return nullptr;
}

// ---- Bullet objects ----

void PhysicsWorld::detachBody(BodyRec& b) {
  // Taken apart from the outside in: the world points at the objects, the objects at the
  // compounds, and the compounds at the colliders' shapes.
  if (b.rigid) world_.removeRigidBody(b.rigid.get());
  if (b.triggers) world_.removeCollisionObject(b.triggers.get());
  b.rigid.reset();
  b.triggers.reset();
  b.solid.reset();
  b.triggerShape.reset();
  b.solidChildren.clear();
  b.triggerChildren.clear();
  // syncBody rebuilds the body at the next sync. Until then b.rigid is null, which is why
  // setGravity tests it.
  b.dirty = true;
}

void PhysicsWorld::detachStatic(ColliderRec& c) {
  // The shape stays in the record, so a collider that merely rejoins the world does not have to
  // build it again.
  if (!c.staticObject) return;
  world_.removeCollisionObject(c.staticObject.get());
  c.staticObject.reset();
}

void PhysicsWorld::addStatic(ColliderRec& c) {
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(c.shape.get());
  o->setWorldTransform(toBt(c.position, c.rotation));
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(flags);
  // Index and pointer are set before the object joins the world, because the pair filter reads
  // both to tell what the object is.
  o->setUserIndex(kStatic);
  o->setUserPointer(&c);
  // Static objects never move on their own: their bounds are refreshed only when syncCollider sees
  // them moved, not on every step (a city has hundreds of them). Bodies that touch them still collide.
  o->setActivationState(ISLAND_SLEEPING);
  world_.addCollisionObject(o.get(), static_cast<int>(layerBit(c.layer)), static_cast<int>(layerMask(c.layer)));
  c.staticObject = std::move(o);
}

void PhysicsWorld::rebuildBody(BodyRec& b) {
  // Also empties the child lists, which are filled again below from the owner and shape that
  // syncCollider stored. The colliders must therefore be synced before the bodies.
  detachBody(b);
  Rigidbody& r = *b.body;
  SceneObject& obj = r.object();
  // Stored before the body joins the world, since shouldPair reads it from the record while pairs
  // are formed.
  b.kinematic = r.isKinematic;
  b.layer = obj.layer();
  b.solid = std::make_unique<btCompoundShape>();
  b.triggerShape = std::make_unique<btCompoundShape>();
  for (auto& c : colliders_) {
    if (c->owner != &b || !c->shape) continue;
    if (c->desc.kind == ShapeDesc::Kind::Mesh && !c->trigger && !b.kinematic) {
      if (!c->warnedMeshOnDynamic)
        log::warning("MeshCollider on " + c->collider->object().path() +
                  ": a static triangle mesh cannot move with a dynamic body; left out of its shape");
      // syncCollider clears this when it builds a new shape, so the warning comes once per shape
      // and not at each rebuild.
      c->warnedMeshOnDynamic = true;
      continue;
    }
    auto& compound = c->trigger ? *b.triggerShape : *b.solid;
    // Entry i of a child list is child i of its compound; syncCollider uses that index to move a
    // single child.
    compound.addChildShape(toBt(c->position, c->rotation), c->shape.get());
    (c->trigger ? b.triggerChildren : b.solidChildren).push_back(c.get());
  }

  b.mass = std::max(r.mass, kMinMass);
  btCollisionShape* shape = b.solid.get();
  // A lone convex collider exactly at the body's origin can be handed to Bullet without the
  // compound. With a center of (0, 1, 0) it cannot, because only a compound child can hold the
  // offset.
  b.direct = false;
  if (b.solidChildren.empty()) {
    shape = &b.empty;
  } else if (b.solidChildren.size() == 1 && b.solidChildren[0]->shape->isConvex() &&
             b.solidChildren[0]->position == Vec3::zero() && b.solidChildren[0]->rotation == Quat::identity()) {
    shape = b.solidChildren[0]->shape.get();
    b.direct = true;
  }
  btVector3 inertia(0, 0, 0);
  if (!b.kinematic) inertia = inertiaOf(*shape, b.mass);
  btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0 : b.mass, nullptr, shape, inertia);
  info.m_startWorldTransform = toBt(obj.transform().position(), obj.transform().rotation());
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  b.rigid = std::make_unique<btRigidBody>(info);
  b.rigid->setUserIndex(kBodySolid);
  b.rigid->setUserPointer(&b);
  if (b.kinematic) {
    b.rigid->setCollisionFlags(b.rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.rigid->setActivationState(DISABLE_DEACTIVATION);
    // Velocities from its time as a dynamic body are dropped, so they do not return when it is
    // switched back.
    r.velocity = Vec3::zero();
    r.angularVelocity = Vec3::zero();
  } else {
    b.rigid->setLinearVelocity(toBt(r.velocity));
    b.rigid->setAngularVelocity(toBt(r.angularVelocity));
  }
  if (b.solidChildren.empty())
    b.rigid->setCollisionFlags(b.rigid->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  b.gravity = r.useGravity;
  // The flag goes on before the body is added: Bullet gives a joining body the world's gravity
  // unless it is set.
  if (!b.gravity) b.rigid->setFlags(b.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.drag = b.angularDrag = -1;  // damping and continuous detection are applied by syncBody
  // Matches a new btRigidBody, whose zero thresholds mean no continuous detection. syncBody then
  // acts if another mode is asked for.
  b.ccd = CollisionDetectionMode::Discrete;
  const int group = static_cast<int>(layerBit(b.layer)), mask = static_cast<int>(layerMask(b.layer));
  world_.addRigidBody(b.rigid.get(), group, mask);
  if (!b.gravity) b.rigid->setGravity(btVector3(0, 0, 0));
  // The no-response flag applies to a whole Bullet object, so a body with both solid and trigger
  // colliders needs a second object for the triggers. It is not simulated; syncBody copies the
  // pose to it.
  if (!b.triggerChildren.empty()) {
    b.triggers = std::make_unique<btCollisionObject>();
    b.triggers->setCollisionShape(b.triggerShape.get());
    b.triggers->setWorldTransform(b.rigid->getWorldTransform());
    b.triggers->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.triggers->setActivationState(DISABLE_DEACTIVATION);
    b.triggers->setUserIndex(kBodyTriggers);
    b.triggers->setUserPointer(&b);
    world_.addCollisionObject(b.triggers.get(), group, mask);
  }
  // Records what Bullet was just given, so syncBody does not take the body's starting pose or
  // velocity for a change by game code.
  b.position = obj.transform().position();
  b.rotation = obj.transform().rotation();
  b.linear = r.velocity;
  b.angular = r.angularVelocity;
  b.dirty = false;
  b.aabbDirty = false;
}

// ---- sync: components to Bullet ----

bool PhysicsWorld::unchangedStatic(const ColliderRec& c) const {
  const Collider& col = *c.collider;
  const SceneObject& obj = col.object();
  // Owned colliders do not qualify and get the full pass on each sync. The transform version
  // stands in for comparing poses, and the shape is compared last, after the cheaper tests have
  // agreed.
  return c.staticObject && !c.owner && c.bodiesSeen == bodyChanges_ && c.poseVersion == obj.transform().version() &&
         col.isTrigger() == c.trigger && obj.layer() == c.layer && col.center() == c.center && sameShape(col.shape(), c.desc);
}

void PhysicsWorld::syncCollider(ColliderRec& c) {
  // A city holds hundreds of static colliders, and nearly all of them stay as they are.
  if (unchangedStatic(c)) return;
  Collider& col = *c.collider;
  SceneObject& obj = col.object();
  BodyRec* owner = findOwner(col);
  c.bodiesSeen = bodyChanges_;
  ShapeDesc desc = col.shape();
  Vec3 s = obj.transform().lossyScale();
  // Scale is built into the shape, so a new scale means a new shape even when the description is
  // the same.
  bool reshape = !c.built || !sameShape(desc, c.desc) || !(s == c.scale);
  // The collider's own layer matters just for statics; colliders on a body take part under the
  // layer of the body's object.
  bool replace = reshape || owner != c.owner || col.isTrigger() != c.trigger || (!owner && obj.layer() != c.layer);
  // On a reshape the old owner is detached at once, because its compound points at the shape about
  // to be freed. Otherwise the shape lives on and a dirty mark is enough: a collider that passes
  // from body A to body B marks both, and both are rebuilt later in the same sync.
  if (replace) {
    // A new shape replaces the one Bullet holds: take the old one out of the world first.
    if (c.owner) reshape ? detachBody(*c.owner) : void(c.owner->dirty = true);
    if (owner) owner->dirty = true;
    detachStatic(c);
  }
  if (reshape) {
    BuiltShape built = buildShape(desc, s);
    if (!built.error.empty()) log::warning(col.type().name + " on " + obj.path() + ": " + built.error);
    c.shape = std::move(built.shape);
    c.mesh = std::move(built.mesh);
    c.desc = desc;
    c.scale = s;
    // Set even when no shape came out, so a failed build is reported once and not tried again
    // until the description or scale changes.
    c.built = true;
    c.warnedMeshOnDynamic = false;
  }
  c.owner = owner;
  c.trigger = col.isTrigger();
  c.layer = obj.layer();

  Vec3 p;
  Quat q;
  // The stored pose is relative to the body for an owned collider and in world space for a static
  // one, so an owned collider does not count as moved when its body moves.
  if (owner) {
    poseInBody(obj, owner->body->object(), col.center(), p, q);
  } else {
    p = obj.transform().transformPoint(col.center());
    q = obj.transform().rotation();
  }
  bool moved = !(p == c.position) || !(q == c.rotation);
  c.poseVersion = obj.transform().version();
  c.center = col.center();
  c.position = p;
  c.rotation = q;
  if (owner) {
    // A body using the shape directly has no child transform to update. The rebuild puts the
    // collider in a compound if it is no longer at the origin.
    if (moved && owner->direct) {
      owner->dirty = true;
    } else if (moved && !owner->dirty) {
      auto& children = c.trigger ? owner->triggerChildren : owner->solidChildren;
      auto it = std::find(children.begin(), children.end(), &c);
      // A collider without a shape, or a mesh left out of a dynamic body, has no child to move.
      if (it == children.end()) {
        owner->dirty = true;
      } else {
        auto& compound = c.trigger ? *owner->triggerShape : *owner->solid;
        // The false puts off recomputing the compound's bounds; syncBody does that once, however
        // many children moved.
        compound.updateChildTransform(static_cast<int>(it - children.begin()), toBt(p, q), false);
        owner->aabbDirty = true;
      }
    }
  } else if (c.shape) {
    // There is no object on the first sync, after a replacement above, or after
    // ignoreLayerCollision took it out.
    if (!c.staticObject) {
      addStatic(c);
    } else if (moved) {
      c.staticObject->setWorldTransform(toBt(p, q));
      world_.updateSingleAabb(c.staticObject.get());
    }
  }
}

void PhysicsWorld::syncBody(BodyRec& b, float dt) {
  Rigidbody& r = *b.body;
  SceneObject& obj = r.object();
  if (r.isKinematic != b.kinematic || obj.layer() != b.layer) b.dirty = true;
  if (b.dirty) rebuildBody(b);
  // Taken after the rebuild, which replaces b.rigid.
  btRigidBody& rb = *b.rigid;
  if (b.aabbDirty) {
    b.solid->recalculateLocalAabb();
    b.triggerShape->recalculateLocalAabb();
    b.aabbDirty = false;
    // Only moving bodies get their bounds refreshed by the step; this one may be asleep.
    world_.updateSingleAabb(&rb);
    if (b.triggers) world_.updateSingleAabb(b.triggers.get());
  }
  if (r.useGravity != b.gravity) {
    b.gravity = r.useGravity;
    if (b.gravity) {
      rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(toBt(gravity_));
    } else {
      rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(btVector3(0, 0, 0));
    }
    // Bullet does not simulate a sleeping body, so without this it would hang in place after
    // gravity is turned on.
    rb.activate(true);
  }
  if (!b.kinematic && std::max(r.mass, kMinMass) != b.mass) {
    b.mass = std::max(r.mass, kMinMass);
    rb.setMassProps(b.mass, inertiaOf(*rb.getCollisionShape(), b.mass));
    rb.updateInertiaTensor();
  }
  if (r.drag != b.drag || r.angularDrag != b.angularDrag || dt != b.dampingStep) {
    b.drag = r.drag;
    b.angularDrag = r.angularDrag;
    b.dampingStep = dt;
    rb.setDamping(dampingFor(r.drag, dt), dampingFor(r.angularDrag, dt));
  }
  if (r.collisionDetectionMode != b.ccd) {
    b.ccd = r.collisionDetectionMode;
    float radius = 0;
    // The swept sphere has to fit inside the shape, so it gets 0.8 of the smallest half extent:
    // half extents 1, 0.5 and 2 give 0.4. The same number is the motion per step above which
    // Bullet sweeps, and zero turns the sweep off.
    if (b.ccd != CollisionDetectionMode::Discrete && !b.solidChildren.empty()) {
      btVector3 lo, hi;
      rb.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
      btVector3 half = (hi - lo) * 0.5f;
      radius = std::min({half.x(), half.y(), half.z()}) * 0.8f;
    }
    rb.setCcdMotionThreshold(radius);
    rb.setCcdSweptSphereRadius(radius);
  }

  const Vec3 p = obj.transform().position();
  const Quat q = obj.transform().rotation();
  if (b.kinematic) {
    // Bullet derives the kinematic velocity from the last pose to this one.
    rb.setWorldTransform(toBt(p, q));
  } else if (!(p == b.position) || !(q == b.rotation)) {
    // Game code moved a dynamic body: teleport it.
    rb.setWorldTransform(toBt(p, q));
    // Bullet keeps a second pose for interpolation, which would otherwise still hold the place the
    // body was moved from.
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.activate(true);
  }
  b.position = p;
  b.rotation = q;
  if (!b.kinematic) {
    // Written when it differs from the last value read back, not on every sync, since each write
    // wakes the body and it could then never stay asleep.
    if (!(r.velocity == b.linear)) {
      rb.setLinearVelocity(toBt(r.velocity));
      rb.activate(true);
    }
    if (!(r.angularVelocity == b.angular)) {
      rb.setAngularVelocity(toBt(r.angularVelocity));
      rb.activate(true);
    }
    b.linear = r.velocity;
    b.angular = r.angularVelocity;
  }
  if (r.sleepRequest_ == Rigidbody::SleepRequest::Wake) rb.activate(true);
  // Handled after the pose and velocity changes, so a sleep request overrides them: a velocity set
  // before the same sync is discarded.
  if (r.sleepRequest_ == Rigidbody::SleepRequest::Sleep && !b.kinematic) {
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setActivationState(ISLAND_SLEEPING);
    // The component and the record are zeroed together; a difference between them would wake the
    // body at the next sync.
    r.velocity = r.angularVelocity = b.linear = b.angular = Vec3::zero();
  }
  r.sleepRequest_ = Rigidbody::SleepRequest::None;
  // Comes last so that the trigger object gets the pose the body ended up with.
  if (b.triggers) b.triggers->setWorldTransform(rb.getWorldTransform());
}

void PhysicsWorld::sync(float dt) {
  visits_ = {awake_.size(), bodies_.size()};
  // syncCollider wakes nothing, so the list can be compacted as it is walked.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < awake_.size(); ++i) {
    ColliderRec& c = *awake_[i];
    syncCollider(c);
    // A static settles once its object is in the world, or once its build gave no shape and there
    // is nothing to add. From then on a change must reach it through wake.
    if (!c.owner && c.built && (c.staticObject || !c.shape)) {
      c.awake = false;
      c.collider->object().watch(true);
    } else {
      // Survivors move down over the settled ones and keep their order: A, B, C with B settled
      // becomes A, C.
      awake_[kept++] = &c;
    }
  }
  awake_.resize(kept);
  // Bodies follow the colliders, which may have detached them or marked them dirty; after this
  // loop each body has a Bullet object, as applyInputs and readBack require.
  for (std::size_t i = 0; i < bodies_.size(); ++i) syncBody(*bodies_[i], dt);
}

void PhysicsWorld::applyInputs(BodyRec& b, float dt) {
  Rigidbody& r = *b.body;
  btRigidBody& rb = *b.rigid;
  if (!b.kinematic) {
    // Tested first so that a body with nothing pending is not woken and can fall asleep.
    bool any = nonZero(r.pendingForce_) || nonZero(r.pendingImpulse_) || nonZero(r.pendingVelocityChange_) ||
               nonZero(r.pendingTorque_) || nonZero(r.pendingTorqueImpulse_) || nonZero(r.pendingSpinChange_) ||
               nonZero(r.pendingAngularAcceleration_);
    if (any) {
      rb.activate(true);
      // Bullet spreads a force over the step and applies an impulse at once, both divided by mass;
      // a velocity change ignores mass. For a mass of 2 and dt 0.02, a value of 10 adds 0.1 as a
      // force, 5 as an impulse and 10 as a velocity change.
      rb.applyCentralForce(toBt(r.pendingForce_));
      rb.applyCentralImpulse(toBt(r.pendingImpulse_));
      rb.setLinearVelocity(rb.getLinearVelocity() + toBt(r.pendingVelocityChange_));
      rb.applyTorque(toBt(r.pendingTorque_));
      rb.applyTorqueImpulse(toBt(r.pendingTorqueImpulse_));
      // Angular acceleration ignores inertia, so it is turned into a change of spin by multiplying
      // with dt.
      rb.setAngularVelocity(rb.getAngularVelocity() + toBt(r.pendingSpinChange_ + r.pendingAngularAcceleration_ * dt));
    }
    // Taken before the solver runs, so it holds the speed going into a contact and not the
    // rebound. Impulses are already in it; forces and gravity are not.
    b.approach = fromBt(rb.getLinearVelocity());
  }
  // Cleared for kinematic bodies too, or their inputs would pile up and all act at once when they
  // become dynamic.
  r.pendingForce_ = r.pendingImpulse_ = r.pendingVelocityChange_ = Vec3::zero();
  r.pendingTorque_ = r.pendingTorqueImpulse_ = r.pendingSpinChange_ = r.pendingAngularAcceleration_ = Vec3::zero();
}

void PhysicsWorld::readBack() {
  for (auto& bp : bodies_) {
    BodyRec& b = *bp;
    Rigidbody& r = *b.body;
    if (b.kinematic) {
      r.sleeping_ = false;
      b.approach = fromBt(b.rigid->getLinearVelocity());  // derived from its move in this step
      continue;
    }
    const btRigidBody& rb = *b.rigid;
    Transform& t = r.object().transform();
    t.setPositionAndRotation(fromBt(rb.getWorldTransform().getOrigin()), fromBt(rb.getWorldTransform().getRotation()));
    // Keep what the transform reads back, so the next sync sees no teleport from rounding.
    b.position = t.position();
    b.rotation = t.rotation();
    // The component and the record get the same value, so any difference at the next sync comes
    // from game code.
    r.velocity = b.linear = fromBt(rb.getLinearVelocity());
    r.angularVelocity = b.angular = fromBt(rb.getAngularVelocity());
    r.sleeping_ = rb.getActivationState() == ISLAND_SLEEPING;
  }
}

// ---- the step ----

void PhysicsWorld::dropDestroyed() {
  // Destroyed components leave at the end of the frame; a step before that already treats them
  // as gone, so their exits come now.
  if (scene_.destroyedComponents() == destroyedSeen_) return;
  // The counter spares the scan of all records on steps where nothing was destroyed.
  destroyedSeen_ = scene_.destroyedComponents();
  // Gathered first, because removeCollider erases from the list being walked.
  std::vector<Collider*> colliders;
  for (auto& c : colliders_)
    if (c->collider->isDestroyed()) colliders.push_back(c->collider);
  // Colliders leave before bodies, while their owner records still exist for removeCollider to
  // detach.
  for (Collider* c : colliders) removeCollider(*c);
  std::vector<Rigidbody*> bodies;
  for (auto& b : bodies_)
    if (b->body->isDestroyed()) bodies.push_back(b->body);
  for (Rigidbody* b : bodies) removeBody(*b);
}

void PhysicsWorld::step(float dt) {
  if (dt <= 0) return;
  dropDestroyed();
  sync(dt);
  for (auto& b : bodies_) applyInputs(*b, dt);
  // A copy: a listener may leave while the listeners run.
  const std::vector<StepListener*> listeners = listeners_;
  // Looked up again before each call, so a listener removed by an earlier one is skipped. One
  // added during the step is first called in the next.
  for (StepListener* l : listeners)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->beforeSimulation(dt);
  // Zero substeps makes Bullet advance once by exactly dt, with no time carried over to the next
  // step.
  world_.stepSimulation(dt, 0);
  ++steps_;
  // Runs before afterSimulation, so those listeners see the new poses and velocities.
  readBack();
  for (StepListener* l : listeners)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->afterSimulation(dt);

  stepPairs_.clear();
  collectPairs(stepPairs_);
  stepEvents_.clear();
  contacts_.update(stepPairs_, stepEvents_);  // swaps the kept pairs into stepPairs_
  // The tracker already holds the new pairs here, so a collider removed in response to an event
  // drops pairs of this step and not of the last.
  deliver(stepEvents_);
}

void PhysicsWorld::addStepListener(StepListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void PhysicsWorld::removeStepListener(StepListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

void PhysicsWorld::setGravity(const Vec3& g) {
  gravity_ = g;
  world_.setGravity(toBt(g));
  // Bullet's own setGravity passes over sleeping bodies, so they are set and woken here. A body
  // that is detached now takes the world's gravity when it is rebuilt.
  for (auto& b : bodies_)
    if (b->rigid && b->gravity) {
      b->rigid->setGravity(toBt(g));
      b->rigid->activate(true);
    }
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  a &= 31;
  b &= 31;
  // Both masks change because the filter checks both directions: ignoring 2 and 5 clears bit 5 of
  // mask 2 and bit 2 of mask 5. Numbers above 31 wrap, so 33 means layer 1.
  auto set = [&](int x, int y) { collides_[x] = ignore ? collides_[x] & ~(1u << y) : collides_[x] | (1u << y); };
  set(a, b);
  set(b, a);
  // Pairs already made stay until their objects rejoin the world; rejoin everything affected.
  for (auto& body : bodies_) body->dirty = true;
  // Settled statics are not visited by sync, so each is woken as well as detached; its shape is
  // kept and only the Bullet object is made again.
  for (auto& c : colliders_) {
    detachStatic(*c);
    wake(*c);
  }
}

bool PhysicsWorld::layersCollide(int a, int b) const { return (collides_[a & 31] >> (b & 31)) & 1u; }

bool PhysicsWorld::shouldPair(const btCollisionObject& a, const btCollisionObject& b) const {
  struct Side {
    const BodyRec* body = nullptr;
    bool fixed = false, trigger = false, dynamic = false;
  };
  auto side = [](const btCollisionObject& o) {
    Side s;
    if (o.getUserIndex() == kStatic) {
      s.fixed = true;
      s.trigger = static_cast<const ColliderRec*>(o.getUserPointer())->trigger;
    } else {
      s.body = static_cast<const BodyRec*>(o.getUserPointer());
      s.trigger = o.getUserIndex() == kBodyTriggers;
      s.dynamic = !s.trigger && !s.body->kinematic;
    }
    return s;
  };
  Side x = side(a), y = side(b);
  // A body's solid and trigger objects share one record, so its own triggers do not react to it.
  if (x.body && x.body == y.body) return false;
  // Holds for triggers too: a static trigger does not notice a static collider.
  if (x.fixed && y.fixed) return false;
  // Solid against solid needs something that moves in response.
  if (!x.trigger && !y.trigger && !x.dynamic && !y.dynamic) return false;
  // What remains is a solid pair with a dynamic side, or a trigger with a body on at least one
  // side. A kinematic body therefore meets a static trigger but not a static wall.
  return true;
}

}  // namespace mf::detail
