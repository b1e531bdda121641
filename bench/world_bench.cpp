// The living city's costs: traffic on its paths, and a building breaking into pieces.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/destructible/destructible.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/data_path.h"
#include "engine/render/model_renderer.h"
#include "traffic/MySimpleWpSystem.h"
#include "traffic/TrafficYield.h"

namespace mf {
namespace {

std::unique_ptr<World> cityGround() {
  auto world = std::make_unique<World>();
  world->addSystem(std::make_unique<PhysicsSystem>());
  SceneObject& ground = world->scene().createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider>().setSize({2000, 1, 2000});
  return world;
}

// N cars, each looping its own square block of eight waypoints, with the yield ray, kinematic
// bodies and colliders as the city's traffic has them.
void BM_TrafficFrame(benchmark::State& state) {
  auto world = cityGround();
  Scene& scene = world->scene();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    const Vec3 centre{static_cast<float>(i % 15) * 60.0f, 0, static_cast<float>(i / 15) * 60.0f};
    SceneObject& path = scene.createObject("Lane" + std::to_string(i));
    for (int w = 0; w < 8; ++w) {
      const float a = static_cast<float>(w) * 0.785398f;
      scene.createObject("WP", &path).transform().setPosition(centre + Vec3{20 * std::cos(a), 0.3f, 20 * std::sin(a)});
    }
    SceneObject& car = scene.createObject("Car");
    car.setActive(false);
    car.setTag("TrafficCar");
    car.transform().setPosition(centre + Vec3{20, 0.3f, 0});
    car.addComponent<BoxCollider>().setSize({1.8f, 1.4f, 4.2f});
    car.addComponent<Rigidbody>().isKinematic = true;
    auto& mover = car.addComponent<MySimpleWpSystem>();
    mover.waypointsParentObj = path;
    mover.speed = 8;
    mover.autoSetTurnSpeed = true;
    car.addComponent<TrafficYield>();
    car.setActive(true);
  }
  for (int i = 0; i < 10; ++i) world->frame(kFixedStep);
  for (auto _ : state) world->frame(kFixedStep);
  state.SetLabel(std::to_string(n) + " cars, one physics step a frame");
}
BENCHMARK(BM_TrafficFrame)->Arg(150)->Unit(benchmark::kMicrosecond);

// A 200-piece building broken by a blast at its foot: the slowest physics step while the pieces
// fly, and the step once they have settled asleep (before they fade), each against the same
// world before the break.
void BM_BuildingBreak(benchmark::State& state) {
  platform::setDataDir(MF_DATA_DIR);
  using Clock = std::chrono::steady_clock;
  double worst = 0, asleep = 0, before = 0;
  int pieces = 0;
  for (auto _ : state) {
    auto world = cityGround();
    SceneObject& b = world->scene().createObject("Building");
    b.setActive(false);
    b.addComponent<render::ModelRenderer>().model = Asset<ModelAsset>("models/building.yaml");
    auto& box = b.addComponent<BoxCollider>();
    box.setSize({8, 12, 8});
    box.setCenter({0, 6, 0});
    auto& d = b.addComponent<Destructible>();
    d.pieceSize = 1.0f;
    d.maxPieces = 200;
    d.fadeAfter = 1000;
    b.setActive(true);
    world->frame(kFixedStep);
    d.initialise();
    auto step = [&] {
      const auto t0 = Clock::now();
      world->frame(kFixedStep);
      return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    for (int i = 0; i < 20; ++i) before = step();
    d.breakApart({0, 1, 5});
    worst = 0;
    for (int i = 0; i < 15 * 50; ++i) worst = std::max(worst, step());
    asleep = 0;
    for (int i = 0; i < 50; ++i) asleep += step() / 50;
    pieces = static_cast<int>(d.pieces().size());
  }
  state.counters["pieces"] = pieces;
  state.counters["intact_ms"] = before;
  state.counters["worst_ms"] = worst;
  state.counters["settled_ms"] = asleep;
}
BENCHMARK(BM_BuildingBreak)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mf
