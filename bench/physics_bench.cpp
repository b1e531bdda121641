// The physics step of a busy mission: 20 vehicles (a chassis, a cabin and four wheels each),
// 200 static colliders, 30 trigger zones the vehicles drive through. The engine's step, with
// its trigger and collision events delivered to behaviours, against raw Bullet stepping the
// same shapes. The vehicles drive back and forth so the benchmark reaches a steady state, in which
// the engine's step should take nothing from the heap (counted by replacing operator new).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/allocation_count.h"
#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace mf {

// Builds one traffic scene twice, through the engine's objects and components and directly on
// Bullet's types, and times a fixed step of each. Both benchmarks take positions, sizes and speeds
// from the same constants and helper functions, so a change there moves both scenes together. Each
// builds its scene, runs one step untimed, then sets every vehicle's sideways speed before each
// timed step. The engine variant also totals the events its behaviours receive and the allocations
// made inside the step.
class EventCounter : public Behaviour {
  MF_COMPONENT(EventCounter, Behaviour)
public:
  long events = 0;
  void onTriggerEnter(Collider&) override { ++events; }
  void onTriggerStay(Collider&) override { ++events; }
  void onTriggerExit(Collider&) override { ++events; }
  void onCollisionEnter(Collision&) override { ++events; }
};
MF_DESCRIBE(EventCounter) {}

namespace {

// Includes the ground, which is index 0, so 199 boxes stand on it.
constexpr int kStatics = 200;
constexpr int kTriggers = 30;
constexpr float kStep = 0.02f;

// For a wheel only size.x counts, and it is the radius; for a box, size holds full edge lengths.
struct Part {
  Vec3 at, size;
  bool wheel;
};
const Part kVehicle[] = {
    {{0, 0.8f, 0}, {2, 0.6f, 4}, false},     {{0, 1.4f, -0.3f}, {1.8f, 0.6f, 2}, false},
    {{-1, 0.4f, 1.3f}, {0.4f, 0, 0}, true},  {{1, 0.4f, 1.3f}, {0.4f, 0, 0}, true},
    {{-1, 0.4f, -1.3f}, {0.4f, 0, 0}, true}, {{1, 0.4f, -1.3f}, {0.4f, 0, 0}, true},
};

// Vehicles queue along z, 6 apart with a chassis 4 long, so neighbours driving along x keep a gap
// of 2.
Vec3 vehicleStart(int i) { return {0, 0, -60.0f + 6.0f * static_cast<float>(i)}; }
// Odd indices stand near x = -30 and even ones near 30, outside the trigger zones; 7 gives x = -30
// + 2 = -28 and z = -93.
Vec3 staticAt(int i) {
  if (i == 0) return {0, -0.5f, 0};  // the ground
  return {(i % 2 ? -30.0f : 30.0f) + static_cast<float>(i % 5), 2, -100.0f + static_cast<float>(i)};
}
Vec3 staticSize(int i) { return i == 0 ? Vec3{300, 1, 300} : Vec3{4, 4, 0.8f}; }
// Puts each zone in some vehicle's lane, so vehicles must not be zero. With 20 vehicles, zone 23
// wraps to lane 3 at x = -12 + 8 * 3 = 12, the same place as zone 3.
Vec3 triggerAt(int j, int vehicles) {
  return {-12.0f + 8.0f * static_cast<float>(j % 4), 1, vehicleStart(j % vehicles).z};
}
// Back and forth along x, a full cycle every 6 s.
float driveSpeed(int step, int i) { return 10.0f * std::sin(static_cast<float>(step) * kStep + static_cast<float>(i)); }

void BM_EngineStep(benchmark::State& state) {
  const int vehicles = static_cast<int>(state.range(0));
  World world;
  Scene& scene = world.scene();
  for (int i = 0; i < kStatics; ++i) {
    SceneObject& o = scene.createObject("static");
    o.transform().setPosition(staticAt(i));
    o.addComponent<BoxCollider>().setSize(staticSize(i));
  }
  for (int j = 0; j < kTriggers; ++j) {
    SceneObject& o = scene.createObject("zone");
    o.transform().setPosition(triggerAt(j, vehicles));
    auto& c = o.addComponent<BoxCollider>();
    c.setSize({4, 2, 4});
    c.setTrigger(true);
    o.addComponent<EventCounter>();
  }
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < vehicles; ++i) {
    SceneObject& root = scene.createObject("vehicle");
    for (const Part& p : kVehicle) {
      SceneObject& part = scene.createObject("part", &root);
      part.transform().setLocalPosition(p.at);
      if (p.wheel)
        part.addComponent<SphereCollider>().setRadius(p.size.x);
      else
        part.addComponent<BoxCollider>().setSize(p.size);
    }
    root.transform().setPosition(vehicleStart(i));
    auto& rb = root.addComponent<Rigidbody>();
    rb.mass = 1200;
    root.addComponent<EventCounter>();
    bodies.push_back(&rb);
  }
  PhysicsScene& physics = scene.service<PhysicsScene>();
  int step = 0;
  // Keeps the cost of the first step out of the timing and the allocation count.
  physics.step(kStep);
  long long allocated = 0;
  for (auto _ : state) {
    ++step;
    // Rewritten before each step so that friction and contacts cannot wear the motion down; y and
    // z stay with the simulation.
    for (int i = 0; i < vehicles; ++i) bodies[static_cast<std::size_t>(i)]->velocity.x = driveSpeed(step, i);
    const long long before = support::allocationsSoFar();
    physics.step(kStep);
    allocated += support::allocationsSoFar() - before;
  }
  long events = 0;
  // Zones and vehicle roots both carry a counter and have no parent, so walking the roots reaches
  // them all.
  for (SceneObject* o : scene.roots())
    if (auto* counter = o->getComponent<EventCounter>()) events += counter->events;
  state.counters["events/step"] = static_cast<double>(events) / static_cast<double>(step);
  state.counters["allocs/step"] = static_cast<double>(allocated) / static_cast<double>(step);
}

// The second argument is the number of trigger zones: 30 is the same scene; 0 is the floor of
// what Bullet alone spends on the vehicles and the statics.
void BM_RawBulletStep(benchmark::State& state) {
  const int vehicles = static_cast<int>(state.range(0));
  const int triggers = static_cast<int>(state.range(1));
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  // Declared before the objects and bodies, so the shapes are destroyed after everything that
  // points at them.
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  auto box = [&](Vec3 size) {
    // Bullet takes half extents: a zone of 4 by 2 by 4 becomes 2, 1, 2.
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
    return shapes.back().get();
  };
  auto place = [&](btCollisionShape* shape, Vec3 at, int flags) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    o->setCollisionFlags(flags);
    // Static objects skip each other, so zones and boxes are paired only with vehicles.
    world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    objects.push_back(std::move(o));
  };
  for (int i = 0; i < kStatics; ++i) place(box(staticSize(i)), staticAt(i), btCollisionObject::CF_STATIC_OBJECT);
  for (int j = 0; j < triggers; ++j)
    place(box({4, 2, 4}), triggerAt(j, vehicles),
          btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (int i = 0; i < vehicles; ++i) {
    auto compound = std::make_unique<btCompoundShape>();
    for (const Part& p : kVehicle) {
      btCollisionShape* s = p.wheel ? (shapes.push_back(std::make_unique<btSphereShape>(p.size.x)), shapes.back().get())
                                    : box(p.size);
      compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(p.at.x, p.at.y, p.at.z)), s);
    }
    // Filled in from the finished compound, so the children must be added first.
    btVector3 inertia;
    compound->calculateLocalInertia(1200, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1200, nullptr, compound.get(), inertia);
    const Vec3 at = vehicleStart(i);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
    auto rb = std::make_unique<btRigidBody>(info);
    world.addRigidBody(rb.get());
    shapes.push_back(std::move(compound));
    bodies.push_back(std::move(rb));
  }
  int step = 0;
  // Zero substeps makes Bullet advance by exactly 0.02. By default it would run one step of 1/60
  // and carry the remainder over.
  world.stepSimulation(kStep, 0);
  for (auto _ : state) {
    ++step;
    for (int i = 0; i < vehicles; ++i) {
      btRigidBody& rb = *bodies[static_cast<std::size_t>(i)];
      btVector3 v = rb.getLinearVelocity();
      v.setX(driveSpeed(step, i));
      rb.setLinearVelocity(v);
      // Setting a velocity does not wake a sleeping body, and the speed passes through zero at
      // each turn.
      rb.activate(true);
    }
    world.stepSimulation(kStep, 0);
  }
  // Bodies and objects are destroyed before the world, whose destructor still visits whatever is
  // registered, so they must be removed first.
  for (auto& rb : bodies) world.removeRigidBody(rb.get());
  for (auto& o : objects) world.removeCollisionObject(o.get());
}

BENCHMARK(BM_EngineStep)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBulletStep)->Args({20, kTriggers})->Args({20, 0})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mf
