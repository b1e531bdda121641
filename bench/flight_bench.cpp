// The cost of one physics step with flying aircraft: N flying cars circling over a ground plane
// ringed by 200 static boxes, each on 70 % throttle and banked so that the flight model, its
// speed limits and its tunnelling sweep all work. The baseline flies the same bodies with the
// controllers off and a plain force and torque applied to each at the same point of the step
// (thrust along the nose and a turn about the vertical), so the difference is what the flight
// controller costs per aircraft. Both fly with continuous collision detection.
#include <benchmark/benchmark.h>

#include "bench/static_ring.h"

#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/kits/flight/flight_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"

namespace mf {
namespace {

constexpr int kStatics = 200;
constexpr float kStep = 0.02f;

// The baseline's forces, applied where the flight model runs: after the sync, before Bullet steps.
struct PlainForces : detail::StepListener {
  detail::PhysicsWorld* world = nullptr;
  std::vector<Rigidbody*> bodies;
  void beforeSimulation(float) override {
    for (Rigidbody* rb : bodies) {
      btRigidBody* b = world->bulletBody(*rb);
      if (!b) continue;
      b->activate();
      const btVector3 nose = b->getWorldTransform().getBasis().getColumn(2);
      // Towards the flight model's own cruise: 60 m/s along the nose, turning at 0.58 rad/s.
      b->applyCentralForce((nose * 60.0f - b->getLinearVelocity()) * 4500.0f);
      b->applyTorque((btVector3(0, 0.58f, 0) - b->getAngularVelocity()) * 20000.0f);
    }
  }
  void afterSimulation(float) override {}
};

void build(Scene& scene, int aircraft, std::vector<FlightController*>& out) {
  bench::groundAndBuildingRing(scene, kStatics, {8, 20, 8});
  for (int i = 0; i < aircraft; ++i) {
    SceneObject& o = scene.createObject("flyingcar");
    o.transform().setPosition({-60.0f + 6.0f * static_cast<float>(i % 20), 30.0f + 8.0f * static_cast<float>(i / 20), 0});
    auto& box = o.addComponent<BoxCollider>();
    box.setSize({2.2f, 1.2f, 4.6f});
    auto& rb = o.addComponent<Rigidbody>();
    rb.mass = 900;
    rb.useGravity = false;
    rb.drag = 1;
    rb.collisionDetectionMode = CollisionDetectionMode::Continuous;
    auto& f = o.addComponent<FlightController>();
    f.throttle = 0.7f;
    f.roll = 0.6f;
    out.push_back(&f);
  }
}

void runStep(benchmark::State& state, bool flying) {
  const int aircraft = static_cast<int>(state.range(0));
  World world;
  std::vector<FlightController*> planes;
  build(world.scene(), aircraft, planes);
  PhysicsScene& physics = world.scene().service<PhysicsScene>();
  PlainForces plain;
  plain.world = &physics.world();
  if (!flying) {
    for (FlightController* f : planes) {
      f->setEnabled(false);
      plain.bodies.push_back(f->object().getComponent<Rigidbody>());
    }
    physics.world().addStepListener(plain);
  }
  for (int i = 0; i < 200; ++i) physics.step(kStep);  // get going
  for (auto _ : state) physics.step(kStep);
  float kmh = 0;
  for (FlightController* f : planes) kmh += f->speedKmh();
  state.counters["mean_kmh"] = kmh / static_cast<float>(aircraft);
  state.counters["per_aircraft_us"] = benchmark::Counter(static_cast<double>(aircraft),
                                                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  if (!flying) physics.world().removeStepListener(plain);
}

void BM_FlightStep(benchmark::State& state) { runStep(state, true); }
void BM_PlainForcesStep(benchmark::State& state) { runStep(state, false); }

BENCHMARK(BM_FlightStep)->Arg(1)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainForcesStep)->Arg(1)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mf
