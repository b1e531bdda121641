// A combat frame on the shipped data: level 37's mission with 50 armed foot soldiers round the
// robot, 20 of them within range and firing, and some 200 rounds in flight; and the allocations
// such a frame makes once the projectile pools are warm (counted by replacing operator new). The
// same mission with the 50 holding fire gives the allocations that do not come from shooting; a
// gun alone firing into open ground gives those of one shot.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "combat/DamageManager.h"
#include "bench/allocation_count.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/kits/launcher/launcher.h"
#include "engine/kits/launcher/launcher_scene.h"
#include "engine/kits/launcher/projectile.h"
#include "engine/kits/spline/spline_follower.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/levelmanager_KT.h"
#include "gameplay/mygamemanager_KT.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void launchersBelow(mf::SceneObject& o, std::vector<mf::Launcher*>& out) {
  for (mf::Launcher* l : o.getComponents<mf::Launcher>()) out.push_back(l);
  for (mf::Transform* child : o.transform().children()) launchersBelow(child->object(), out);
}

struct Fight {
  mf::Prefs prefs;
  mf::World world;
  mf::log::Capture quiet;
  int firing = 0;
  std::vector<mf::Launcher*> launchers;  // the copies' guns

  Fight(int enemies, int shooting) {
    mf::Prefs::install(prefs);
    mf::app::installSystems(world, MF_DATA_DIR);
    prefs.setInt("selectedlevel", 37);
    mf::SceneManager::of(world).loadScene("gameplay_KT");
    world.frame(0.02f);
    world.frame(0.02f);
    levelmanager_KT::instance->delaystartup();
    mygamemanager_KT::instance->Startmission();
    world.frame(kFrame);
    DamageManager::playerHP = 1'000'000'000;  // the robot stands its ground through every run
    mf::Scene& scene = world.scene();
    mf::SceneObject& robot = *scene.findByPath("/Player/Robot");
    const mf::Vec3 centre = robot.transform().position();
    // The level's first extra enemy is a foot soldier: copies of it stand on two rings, the inner
    // one in range (40 m), the outer one out of it (90 m), each patrolling a short leg.
    const mf::SceneObject& soldier = *scene.findByPath("/Level37/EnemyChain/Extra1");
    mf::SceneObject* parent = &soldier.transform().parent()->object();
    for (int k = 0; k < enemies; ++k) {
      const bool near = k < shooting;
      const int ring = near ? shooting : enemies - shooting;
      const float angle = 6.2831853f * static_cast<float>(near ? k : k - shooting) / static_cast<float>(ring);
      const float r = near ? 40.0f : 90.0f;
      const mf::Vec3 at = centre + mf::Vec3{r * std::cos(angle), 0, r * std::sin(angle)};
      mf::SceneObject& copy = scene.instantiate(soldier, parent);
      copy.transform().setPosition(at);
      auto& path = *copy.getComponent<mf::SplineFollower>();
      path.points = {at, at + mf::Vec3{6, 0, 0}};
      path.distance = 0;
      // Quick on the trigger with a bottomless magazine: 20 of them keep about 200 rounds flying.
      std::vector<mf::Launcher*> guns;
      launchersBelow(copy, guns);
      for (mf::Launcher* l : guns) {
        l->fireInterval = 0.05f;
        l->magazine = 0;
      }
      launchers.insert(launchers.end(), guns.begin(), guns.end());
      copy.setActive(true);
    }
    firing = shooting;
    for (int i = 0; i < 240; ++i) world.frame(kFrame);  // pools and lists warm
  }
  ~Fight() { mf::Prefs::uninstall(); }
  std::size_t inFlight() { return world.scene().service<mf::LauncherScene>().inFlight(); }
  long long shots() {
    long long n = 0;
    for (mf::Launcher* l : launchers) n += l->shotsFired();
    return n;
  }
};

// Arguments: armed enemies, how many of them fire.
void BM_CombatFrame(benchmark::State& state) {
  Fight fight(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  double flying = 0;
  long long frames = 0, allocated = 0;
  const long long shotsBefore = fight.shots();
  for (auto _ : state) {
    const long long before = mf::support::allocationsSoFar();
    fight.world.frame(kFrame);
    allocated += mf::support::allocationsSoFar() - before;
    flying += static_cast<double>(fight.inFlight());
    ++frames;
  }
  const long long shots = fight.shots() - shotsBefore;
  state.counters["in_flight"] = flying / static_cast<double>(std::max(frames, 1LL));
  state.counters["shots_per_frame"] = static_cast<double>(shots) / static_cast<double>(std::max(frames, 1LL));
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(std::max(frames, 1LL));
}
BENCHMARK(BM_CombatFrame)->Args({50, 20})->Args({50, 0})->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One gun and nothing else: a shot a frame, each round flying its full range over open ground.
void BM_WarmShots(benchmark::State& state) {
  mf::World world;
  mf::physics::install(world);
  mf::launcher::install(world);
  mf::Scene& scene = world.scene();
  mf::SceneObject& floor = scene.createObject("Floor");
  floor.transform().setPosition({0, -0.5f, 0});
  floor.addComponent<mf::BoxCollider>().setSize({400, 1, 400});
  mf::SceneObject& round = scene.createObject("Round");
  round.setActive(false);
  auto& p = round.addComponent<mf::Projectile>();
  p.speed = 90;
  p.range = 150;  // 100 frames of flight: a hundred rounds up at once
  mf::SceneObject& gunObject = scene.createObject("Gun");
  gunObject.transform().setPosition({0, 1, 0});
  auto& gun = gunObject.addComponent<mf::Launcher>();
  gun.projectile = mf::Ref<mf::SceneObject>(round);
  gun.fireInterval = 0;
  gun.magazine = 0;
  gun.autoAim = false;
  for (int i = 0; i < 300; ++i) {
    gun.fire();
    world.frame(kFrame);
  }
  long long shots = 0, allocated = 0;
  for (auto _ : state) {
    const long long before = mf::support::allocationsSoFar();
    shots += gun.fire() ? 1 : 0;
    world.frame(kFrame);
    allocated += mf::support::allocationsSoFar() - before;
  }
  state.counters["in_flight"] = static_cast<double>(scene.service<mf::LauncherScene>().inFlight());
  state.counters["allocs_per_shot"] = shots ? static_cast<double>(allocated) / static_cast<double>(shots) : 0.0;
}
BENCHMARK(BM_WarmShots)->Unit(benchmark::kMicrosecond);

}  // namespace
