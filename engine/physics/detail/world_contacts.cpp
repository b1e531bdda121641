// The contact side of PhysicsWorld: which collider pairs touch after a step, and the callbacks.
#include "engine/physics/detail/physics_world.h"

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/overlap.h"

namespace mf::detail {

ColliderRec* PhysicsWorld::colliderAt(const btCollisionObject& o, int childIndex) const {
  if (o.getUserIndex() == kStatic) return static_cast<ColliderRec*>(o.getUserPointer());
  auto* b = static_cast<BodyRec*>(o.getUserPointer());
  const auto& children = o.getUserIndex() == kBodyTriggers ? b->triggerChildren : b->solidChildren;
  if (children.size() == 1) return children[0];
  if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= children.size()) return nullptr;
  return children[static_cast<std::size_t>(childIndex)];
}

ContactPair PhysicsWorld::makePair(ColliderRec& x, ColliderRec& y, int manifold) const {
  bool xFirst = x.order < y.order;
  ColliderRec& a = xFirst ? x : y;
  ColliderRec& b = xFirst ? y : x;
  ContactPair p;
  p.a = a.order;
  p.b = b.order;
  p.colliderA = a.collider->handle();
  p.colliderB = b.collider->handle();
  if (a.owner) p.bodyA = a.owner->body->handle();
  if (b.owner) p.bodyB = b.owner->body->handle();
  p.trigger = a.trigger || b.trigger;
  p.manifold = manifold;
  p.aIsBody0 = xFirst;
  return p;
}

void PhysicsWorld::collectPairs(std::vector<ContactPair>& out) {
  // Solid contacts: Bullet's manifolds, which hold a contact for as long as it is kept.
  const int n = dispatcher_.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    const btCollisionObject& o0 = *m->getBody0();
    const btCollisionObject& o1 = *m->getBody1();
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      ColliderRec* c0 = colliderAt(o0, pt.m_index0);
      ColliderRec* c1 = colliderAt(o1, pt.m_index1);
      if (c0 && c1 && c0 != c1) out.push_back(makePair(*c0, *c1, i));
    }
  }

  // Triggers: every broadphase pair with a trigger side, tested exactly where the step left the
  // bodies. Bullet's narrowphase skips these pairs (see nearCallback).
  for (auto& b : bodies_)
    if (b->triggers) b->triggers->setWorldTransform(b->rigid->getWorldTransform());
  struct Part {
    ColliderRec* rec;
    const btCollisionShape* shape;
    btTransform pose;
  };
  auto parts = [this](const btCollisionObject& o, std::vector<Part>& list) {
    list.clear();
    const btTransform& t = o.getWorldTransform();
    if (o.getUserIndex() == kStatic) {
      auto* c = static_cast<ColliderRec*>(o.getUserPointer());
      list.push_back({c, c->shape.get(), t});
      return;
    }
    auto* b = static_cast<BodyRec*>(o.getUserPointer());
    const bool triggers = o.getUserIndex() == kBodyTriggers;
    const auto& children = triggers ? b->triggerChildren : b->solidChildren;
    if (!triggers && b->direct) {
      list.push_back({children[0], children[0]->shape.get(), t});
      return;
    }
    const btCompoundShape& compound = triggers ? *b->triggerShape : *b->solid;
    for (std::size_t i = 0; i < children.size(); ++i)
      list.push_back({children[i], children[i]->shape.get(), t * compound.getChildTransform(static_cast<int>(i))});
  };
  static thread_local std::vector<Part> left, right;  // kept between steps
  const btBroadphasePairArray& pairs = world_.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const auto& o0 = *static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    const auto& o1 = *static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    if (o0.hasContactResponse() && o1.hasContactResponse()) continue;
    parts(o0, left);
    parts(o1, right);
    for (const Part& x : left)
      for (const Part& y : right)
        if ((x.rec->trigger || y.rec->trigger) && shapesOverlap(world_, *x.shape, x.pose, *y.shape, y.pose))
          out.push_back(makePair(*x.rec, *y.rec, -1));
  }
}

std::vector<ContactPoint> PhysicsWorld::contactsOf(const ContactPair& p, bool forFirst) const {
  std::vector<ContactPoint> out;
  if (p.manifold < 0 || p.manifold >= dispatcher_.getNumManifolds()) return out;
  const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(p.manifold);
  // Bullet's normal points from body 1 towards body 0.
  const bool receiverIsBody0 = forFirst == p.aIsBody0;
  for (int k = 0; k < m->getNumContacts(); ++k) {
    const btManifoldPoint& pt = m->getContactPoint(k);
    Vec3 normal = fromBt(pt.m_normalWorldOnB);
    out.push_back({fromBt(pt.m_positionWorldOnB), receiverIsBody0 ? normal : -normal, pt.getDistance()});
  }
  return out;
}

void PhysicsWorld::deliver(const std::vector<ContactEvent>& events) {
  if (events.empty()) return;
  // Contact points live in Bullet's manifolds, which callbacks may destroy: copy them first.
  struct Pending {
    Collision first, second;
  };
  // Only new collisions need this, so a step of resting contacts and trigger stays allocates
  // nothing here.
  std::vector<Pending> collisions;
  for (const ContactEvent& e : events) {
    if (e.kind != ContactKind::CollisionEnter) continue;
    auto body = [](Handle h) { return Ref<Rigidbody>::fromHandle(h); };
    const Vec3 va = approachVelocity(e.pair.bodyA), vb = approachVelocity(e.pair.bodyB);
    Pending p;
    p.first.collider = Ref<Collider>::fromHandle(e.pair.colliderB);
    p.first.rigidbody = body(e.pair.bodyB);
    p.first.relativeVelocity = vb - va;
    p.first.contacts = contactsOf(e.pair, true);
    p.second.collider = Ref<Collider>::fromHandle(e.pair.colliderA);
    p.second.rigidbody = body(e.pair.bodyA);
    p.second.relativeVelocity = va - vb;
    p.second.contacts = contactsOf(e.pair, false);
    if (Collider* c = p.first.collider.get()) p.first.object = Ref<SceneObject>(c->object());
    if (Collider* c = p.second.collider.get()) p.second.object = Ref<SceneObject>(c->object());
    collisions.push_back(std::move(p));
  }
  // The collisions are in the order of their events.
  std::size_t next = 0;
  for (const ContactEvent& e : events) {
    const Pending* c = e.kind == ContactKind::CollisionEnter ? &collisions[next++] : nullptr;
    deliverSide(e, true, c ? &c->first : nullptr);
    deliverSide(e, false, c ? &c->second : nullptr);
  }
}

Vec3 PhysicsWorld::approachVelocity(Handle body) const {
  const Rigidbody* r = Ref<Rigidbody>::fromHandle(body).get();
  return r && r->rec_ ? r->rec_->approach : Vec3::zero();
}

void PhysicsWorld::deliverSide(const ContactEvent& e, bool first, const Collision* collision) {
  // A callback earlier in this step may have ended the pair (a collider disabled, an object
  // deactivated); its exit has been sent already, and nothing more is due for it.
  if (e.kind != ContactKind::Exit && !contacts_.active(e.pair)) return;
  Collider* self = Ref<Collider>::fromHandle(first ? e.pair.colliderA : e.pair.colliderB).get();
  Collider* other = Ref<Collider>::fromHandle(first ? e.pair.colliderB : e.pair.colliderA).get();
  if (!self || !other) return;
  SceneObject* objects[2] = {&self->object(), nullptr};
  if (Rigidbody* body = Ref<Rigidbody>::fromHandle(first ? e.pair.bodyA : e.pair.bodyB).get())
    if (&body->object() != objects[0]) objects[1] = &body->object();

  static constexpr const char* kSteps[] = {"onTriggerEnter", "onTriggerStay", "onTriggerExit", "onCollisionEnter"};
  const char* step = kSteps[static_cast<int>(e.kind)];
  // Taken before any callback runs, which may add or remove behaviours. The list is borrowed from
  // the one kept between deliveries: a callback that disables a collider delivers its exits at
  // once, and that nested delivery must not empty this one.
  struct Borrowed {
    std::vector<Handle>& spare;
    std::vector<Handle> list;
    explicit Borrowed(std::vector<Handle>& s) : spare(s) {
      list.swap(spare);
      list.clear();
    }
    ~Borrowed() {
      if (list.capacity() > spare.capacity()) list.swap(spare);
    }
  } borrowed(receivers_);
  std::vector<Handle>& receivers = borrowed.list;
  for (SceneObject* o : objects) {
    if (!o) continue;
    for (Component* c : o->components())
      if (c->type().isA(Behaviour::staticType())) receivers.push_back(c->handle());
  }
  Collision copy;
  for (Handle h : receivers) {
    Behaviour* b = Ref<Behaviour>::fromHandle(h).get();
    if (!b || b->isDestroyed() || !b->isActiveAndEnabled()) continue;
    if (e.kind != ContactKind::Exit && !contacts_.active(e.pair)) return;
    Collider* o = Ref<Collider>::fromHandle(first ? e.pair.colliderB : e.pair.colliderA).get();
    if (!o) return;
    scene_.dispatch(*b, step, [&] {
      switch (e.kind) {
        case ContactKind::Enter: b->onTriggerEnter(*o); break;
        case ContactKind::Stay: b->onTriggerStay(*o); break;
        case ContactKind::Exit: b->onTriggerExit(*o); break;
        case ContactKind::CollisionEnter:
          copy = *collision;  // each receiver gets its own, free to change it
          b->onCollisionEnter(copy);
          break;
      }
    });
  }
}

}  // namespace mf::detail
