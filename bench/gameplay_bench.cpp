// The shipped mission scene: how long entering a mission takes (read, build, swap in and run the
// start steps, with the level's layout spawned), cold (a fresh world, nothing parsed yet) and warm
// (a restart: the files are parsed already), with the shipped levels and with every level grown by
// 300 objects; and one frame of play with the countdown running.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>
#include <fstream>
#include <memory>
#include <string>

#include "app/engine_setup.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/physics_scene.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/levelmanager_KT.h"
#include "gameplay/mygamemanager_KT.h"
#include "engine/kits/spline/spline_follower.h"
#include "objectives/objopener2.h"
#if __has_include("gameplay/mission_block.h")
#include "gameplay/mission_block.h"
#endif

namespace {

namespace fs = std::filesystem;

// A copy of data/ in which every level's layout has `extra` more objects: props with a shape and a
// static collider, the commonest thing a level adds.
std::string grownData(int extra) {
  const fs::path dir = fs::temp_directory_path() / ("mechform-bench-data-" + std::to_string(extra));
  fs::remove_all(dir);
  fs::copy(MF_DATA_DIR, dir, fs::copy_options::recursive);
  for (int level = 1; level <= 40; ++level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.yaml", level);
    // The layout's children are the last list of the file, in the level file and the old layout alike.
    fs::path file = dir / "levels" / name;
    if (!fs::exists(file)) file = dir / "layouts" / name;
    std::ofstream out(file, std::ios::app);
    for (int k = 0; k < extra; ++k)
      out << "      - name: Prop" << k << "\n        static: true\n        transform: {position: [" << (k % 20) * 3 - 30
          << ", 0, " << 150 + (k / 20) * 3 << "]}\n        components:\n"
          << "          - MeshRenderer: {shape: Box, size: [1, 1, 1], color: \"#808080\"}\n"
          << "          - BoxCollider: {size: [1, 1, 1], center: [0, 0.5, 0]}\n";
  }
  return dir.string();
}

const std::string& dataDir(int extra) {
  static const std::string shipped = MF_DATA_DIR;
  static const std::string grown = grownData(300);
  return extra ? grown : shipped;
}

struct Mission {
  mf::Prefs prefs;
  mf::World world;
  mf::log::Capture quiet;
  explicit Mission(const std::string& data) {
    mf::Prefs::install(prefs);
    mf::app::installSystems(world, data);
  }
  ~Mission() { mf::Prefs::uninstall(); }
  void enter(int level) {
    prefs.setInt("selectedlevel", level);
    mf::SceneManager::of(world).loadScene("gameplay_KT");
    world.frame(0.02f);
    world.frame(0.02f);
  }
};

// Arguments: the level, and 0 for the shipped levels or 1 for levels of 300 more objects each.
void BM_EnterMissionCold(benchmark::State& state) {
  const std::string& data = dataDir(static_cast<int>(state.range(1)));
  for (auto _ : state) {
    state.PauseTiming();
#if __has_include("gameplay/mission_block.h")
    gameplay::MissionCatalog::shared().clear();
#endif
    mf::audio::clearClipCache();
    auto m = std::make_unique<Mission>(data);
    state.ResumeTiming();
    m->enter(static_cast<int>(state.range(0)));
    state.PauseTiming();
    m.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EnterMissionCold)->Args({7, 0})->Args({2, 0})->Args({7, 1})->Unit(benchmark::kMillisecond);

void BM_EnterMissionWarm(benchmark::State& state) {
  Mission m(dataDir(static_cast<int>(state.range(1))));
  m.enter(1);  // the parse cache is warm from here on, as on a restart
  for (auto _ : state) m.enter(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_EnterMissionWarm)->Args({7, 0})->Args({2, 0})->Args({12, 0})->Args({7, 1})->Unit(benchmark::kMillisecond);

void BM_MissionFrame(benchmark::State& state) {
  Mission m(MF_DATA_DIR);
  m.enter(static_cast<int>(state.range(0)));
  levelmanager_KT::instance->delaystartup();
  mygamemanager_KT::instance->Startmission();
  for (auto _ : state) m.world.frame(1.0f / 60.0f);
}
// A fixed stretch of play, the first 20 s: left to run, the mission plays out its clock and pauses,
// so a count chosen by time would weigh a faster build with more of the cheap paused frames.
BENCHMARK(BM_MissionFrame)->Arg(2)->Arg(7)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// What a physics step spends bringing game-side changes to Bullet, in a mission with the city
// (hundreds of static colliders) and nothing moved by game code since the last step. The counters
// say how many collider records and bodies one sync visits.
void BM_PhysicsSync(benchmark::State& state) {
  Mission m(MF_DATA_DIR);
  m.enter(static_cast<int>(state.range(0)));
  levelmanager_KT::instance->delaystartup();
  mygamemanager_KT::instance->Startmission();
  for (int i = 0; i < 10; ++i) m.world.frame(1.0f / 60.0f);
  auto& physics = m.world.scene().service<mf::PhysicsScene>().world();
  for (auto _ : state) physics.sync(0.02f);
  state.counters["colliders"] = static_cast<double>(physics.lastSyncVisits().colliders);
  state.counters["bodies"] = static_cast<double>(physics.lastSyncVisits().bodies);
}
BENCHMARK(BM_PhysicsSync)->Arg(7)->Unit(benchmark::kMicrosecond);

// The city with 150 traffic vehicles (or only the shipped ones: argument 1) (the shipped ones and copies of the town cars spread along
// their lanes, all watched by the proximity poller) against the same mission with its traffic
// switched off: the difference is what the traffic costs a frame.
void BM_CityTrafficFrame(benchmark::State& state) {
  Mission m(MF_DATA_DIR);
  m.enter(7);
  levelmanager_KT::instance->delaystartup();
  mygamemanager_KT::instance->Startmission();
  mf::Scene& scene = m.world.scene();
  mf::SceneObject* traffic = scene.findByPath("/Traffic");
  auto* opener = scene.findByPath("/GameManager")->getComponent<objopener2>();
  const int shipped = static_cast<int>(scene.findByPath("/Traffic/Cars")->transform().childCount() +
                                       scene.findByPath("/Traffic/Vehicles")->transform().childCount());
  const int want = static_cast<int>(state.range(0));
  for (int k = 0, lanes = opener->cars.length(); shipped + k < want; ++k) {
    mf::SceneObject& original = *opener->cars[k % lanes];
    mf::SceneObject& copy = scene.instantiate(original, &original.transform().parent()->object());
    copy.getComponent<mf::SplineFollower>()->distance = 16.0f * static_cast<float>(1 + k / lanes);
    opener->cars.push_back(mf::Ref<mf::SceneObject>(copy));
    opener->paths.push_back(opener->paths[k % lanes]);
  }
  traffic->setActive(state.range(0) != 0);
  if (const char* off = std::getenv("MF_BENCH_OFF")) {
    std::vector<mf::SceneObject*> stack{traffic};
    while (!stack.empty()) {
      mf::SceneObject* o = stack.back();
      stack.pop_back();
      for (mf::Component* c : o->components())
        if (c->type().name == off) c->setEnabled(false);
      for (mf::Transform* t : o->transform().children()) stack.push_back(&t->object());
    }
  }
  for (int i = 0; i < 200; ++i) m.world.frame(1.0f / 60.0f);  // the poller has switched far cars off
  for (auto _ : state) m.world.frame(1.0f / 60.0f);
  state.SetLabel(want ? std::to_string(std::max(want, shipped)) + " vehicles, pollers running" : "traffic switched off");
}
BENCHMARK(BM_CityTrafficFrame)->Arg(150)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
