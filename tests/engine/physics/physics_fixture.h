/*
 * PhysicsTest owns one World at a time. Its builders add objects to that world's scene, steps()
 * advances it, and during those steps ContactLog and Mover receive their callbacks. References
 * returned by the builders belong to the current world and must not be used after reset().
 */
#pragma once
// A headless world with physics, a few builders, and ContactLog, a behaviour that journals every
// physics callback it receives as "step:otherObject".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace mf::test {

// "part" and 2 make "part2".
inline std::string numbered(std::string base, int n) {
  base += std::to_string(n);
  return base;
}

class ContactLog : public Behaviour {
  MF_COMPONENT(ContactLog, Behaviour)
public:
  std::vector<std::string> events;
  std::vector<Collision> collisions;
  // Optional; called after the event is in the journal, so it can already find its own entry
  // there.
  std::function<void(const std::string& step, Collider& other)> hook;

  void onTriggerEnter(Collider& other) override { note("enter", other); }
  void onTriggerStay(Collider& other) override { note("stay", other); }
  void onTriggerExit(Collider& other) override { note("exit", other); }
  void onCollisionEnter(Collision& c) override {
    // Stored before note() runs, so a hook can read the collision it is being told about.
    collisions.push_back(c);
    note("collide", c.collider.require());
  }
  int count(const std::string& what) const;

private:
  void note(const std::string& step, Collider& other) {
    events.push_back(step + ":" + other.object().name());
    if (hook) hook(step, other);
  }
};

// Moves its object to `path(step)` in each fixedUpdate, before the physics step.
class Mover : public Behaviour {
  MF_COMPONENT(Mover, Behaviour)
public:
  // Must be set before the first fixed step: calling an empty std::function throws. It receives 0
  // on the first call, then 1, 2 and so on.
  std::function<Vec3(int)> path;
  int steps = 0;
  void fixedUpdate() override { transform().setPosition(path(steps++)); }
};

class PhysicsTest : public ::testing::Test {
protected:
  PhysicsTest() { reset(); }
  // A fresh world, for tests that run several cases.
  void reset() {
    worldPtr = std::make_unique<World>();
    worldPtr->addSystem(std::make_unique<PhysicsSystem>());
  }

  SceneObject& box(const std::string& name, Vec3 at, Vec3 size, bool trigger = false, SceneObject* parent = nullptr) {
    SceneObject& o = scene().createObject(name, parent);
    // This is a world position even under a parent, so a child at {10, 0, -1} under a parent at
    // {10, 0, 0} ends up 1 m behind it, not 20 m out.
    o.transform().setPosition(at);
    auto& c = o.addComponent<BoxCollider>();
    c.setSize(size);
    c.setTrigger(trigger);
    return o;
  }
  SceneObject& ball(const std::string& name, Vec3 at, float radius, SceneObject* parent = nullptr) {
    SceneObject& o = scene().createObject(name, parent);
    o.transform().setPosition(at);
    o.addComponent<SphereCollider>().setRadius(radius);
    return o;
  }
  Rigidbody& body(SceneObject& o, bool gravity = true, bool kinematic = false) {
    // Without a Rigidbody above it a collider counts as static; this is what makes the object's
    // own and child colliders move as one body.
    auto& b = o.addComponent<Rigidbody>();
    b.useGravity = gravity;
    b.isKinematic = kinematic;
    return b;
  }
  ContactLog& log(SceneObject& o) { return o.addComponent<ContactLog>(); }
  World& world() { return *worldPtr; }
  Scene& scene() { return world().scene(); }
  PhysicsScene& physics() { return scene().service<PhysicsScene>(); }
  // Whole fixed steps: one per frame.
  void steps(int n) {
    for (int i = 0; i < n; ++i) world().frame(kFixedStep);
  }

  std::unique_ptr<World> worldPtr;
};

}  // namespace mf::test
