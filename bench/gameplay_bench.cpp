// The shipped mission scene: how long entering a mission takes (read, build, swap in and run the
// start steps, with the level's layout spawned), and one frame of play with the countdown running.
#include <benchmark/benchmark.h>

#include "app/engine_setup.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/levelmanager_KT.h"
#include "gameplay/mygamemanager_KT.h"

namespace {

struct Mission {
  mf::Prefs prefs;
  mf::World world;
  mf::log::Capture quiet;
  Mission() {
    mf::Prefs::install(prefs);
    mf::app::installSystems(world, MF_DATA_DIR);
  }
  ~Mission() { mf::Prefs::uninstall(); }
  void enter(int level) {
    prefs.setInt("selectedlevel", level);
    mf::SceneManager::of(world).loadScene("gameplay_KT");
    world.frame(0.02f);
    world.frame(0.02f);
  }
};

void BM_EnterMission(benchmark::State& state) {
  Mission m;
  m.enter(1);  // the parse cache is warm from here on, as on a restart
  for (auto _ : state) m.enter(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_EnterMission)->Arg(2)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_MissionFrame(benchmark::State& state) {
  Mission m;
  m.enter(static_cast<int>(state.range(0)));
  levelmanager_KT::instance->delaystartup();
  mygamemanager_KT::instance->Startmission();
  for (auto _ : state) m.world.frame(1.0f / 60.0f);
}
BENCHMARK(BM_MissionFrame)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
