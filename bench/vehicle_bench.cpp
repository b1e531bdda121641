// The cost of one physics step with driving cars: N vehicles on a ground plane ringed by 200
// static boxes, each on 70 % throttle and steering in circles so that the wheels, the gearboxes
// and the speed sweeps all work and the cars keep moving. The step of the same scene with the controllers disabled (plain
// bodies) shows what the raycast vehicles add.
#include <benchmark/benchmark.h>

#include "bench/static_ring.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/kits/vehicle/vehicle_controller.h"
#include "engine/kits/vehicle/vehicle_wheel.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"

namespace mf {
namespace {

constexpr int kStatics = 200;
constexpr float kStep = 0.02f;

VehicleController& makeCar(Scene& scene, Vec3 at) {
  SceneObject& o = scene.createObject("car");
  o.transform().setPosition(at);
  o.addComponent<BoxCollider>().setSize({1.8f, 0.6f, 4.2f});
  o.addComponent<Rigidbody>().mass = 1200;
  auto& v = o.addComponent<VehicleController>();
  v.useInputAxes = false;
  const Vec3 mounts[4] = {{-0.8f, -0.1f, 1.35f}, {0.8f, -0.1f, 1.35f}, {-0.8f, -0.1f, -1.35f}, {0.8f, -0.1f, -1.35f}};
  for (int i = 0; i < 4; ++i) {
    SceneObject& mount = scene.createObject("wheel", &o);
    mount.transform().setLocalPosition(mounts[i]);
    auto& w = mount.addComponent<VehicleWheel>();
    w.steer = i < 2;
    w.drive = i >= 2;
    w.visual = scene.createObject("tyre", &o);
  }
  return v;
}

void build(Scene& scene, int vehicles, std::vector<VehicleController*>& cars) {
  bench::groundAndBuildingRing(scene, kStatics, {6, 8, 6});
  for (int i = 0; i < vehicles; ++i) {
    VehicleController& v = makeCar(scene, {-40.0f + 4.0f * static_cast<float>(i % 20), 0.8f, -10.0f + 8.0f * static_cast<float>(i / 20)});
    v.throttle = 0.7f;
    v.steering = 0.8f;
    cars.push_back(&v);
  }
}

void runStep(benchmark::State& state, bool driving) {
  const int vehicles = static_cast<int>(state.range(0));
  World world;
  std::vector<VehicleController*> cars;
  build(world.scene(), vehicles, cars);
  if (!driving)
    for (VehicleController* v : cars) v->setEnabled(false);
  PhysicsScene& physics = world.scene().service<PhysicsScene>();
  for (int i = 0; i < 200; ++i) physics.step(kStep);  // settle and get going
  for (auto _ : state) physics.step(kStep);
  float kmh = 0;
  for (VehicleController* v : cars) kmh += v->speedKmh();
  state.counters["mean_kmh"] = kmh / static_cast<float>(vehicles);

}

void BM_VehicleStep(benchmark::State& state) { runStep(state, true); }
void BM_PlainBodyStep(benchmark::State& state) { runStep(state, false); }

BENCHMARK(BM_VehicleStep)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainBodyStep)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mf
