// The frame a player sees, in one window and one run: the platform floor (an empty frame, cleared
// and presented) and the level-7 mission frame with the city in view, so that the mission frame
// can be given as a multiple of what the machine's GL and window cost anyway. Needs a display
// (xvfb-run with Mesa gives the software renderer's figure).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "app/engine_setup.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/levelmanager_KT.h"
#include "gameplay/mygamemanager_KT.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// One window for the whole run, so that both figures come from the same surface.
mf::platform::Window* window(std::string& error) {
  static std::unique_ptr<mf::platform::Window> w =
      mf::platform::Window::open({.width = kWidth, .height = kHeight, .vsync = false}, error);
  return w.get();
}

void finishFrame(mf::platform::Window& w, mf::render::GlRenderer& renderer) {
  renderer.present(kWidth, kHeight);
  w.swap();
  glFinish();
}

void BM_PlatformFloor(benchmark::State& state) {
  std::string error;
  mf::platform::Window* w = window(error);
  if (!w) return state.SkipWithError(("no window: " + error).c_str());
  mf::render::RenderSystem system;
  if (!system.ok()) return state.SkipWithError(system.error().c_str());
  const mf::render::RenderFrame empty;
  for (auto _ : state) {
    system.renderer().draw(empty, system.atlas(), kWidth, kHeight);
    finishFrame(*w, system.renderer());
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlatformFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The mission of level 7 (a car mission in the city) after its start button, the car on the road,
// at a render scale (in percent) and a shadow-map size, with static scenery batched or not.
void BM_WindowedMissionFrame(benchmark::State& state) {
  std::string error;
  mf::platform::Window* w = window(error);
  if (!w) return state.SkipWithError(("no window: " + error).c_str());
  mf::Prefs prefs;
  mf::Prefs::install(prefs);
  {
    mf::log::Capture quiet;
    mf::World world({.headless = false});
    mf::app::installSystems(world, MF_DATA_DIR);
    // Last, as in the game: it draws what the other systems left.
    auto& system = static_cast<mf::render::RenderSystem&>(world.addSystem(std::make_unique<mf::render::RenderSystem>()));
    if (!system.ok()) return state.SkipWithError(system.error().c_str());
    system.setOptions({.renderScale = static_cast<float>(state.range(1)) / 100.0f,
                                  .shadowMapSize = static_cast<int>(state.range(2)),
                                  .staticBatches = state.range(3) != 0});
    world.screen() = {kWidth, kHeight};
    prefs.setInt("selectedlevel", static_cast<int>(state.range(0)));
    mf::SceneManager::of(world).loadScene("gameplay_KT");
    for (int i = 0; i < 3; ++i) world.frame(1.0f / 60);
    levelmanager_KT::instance->delaystartup();
    mygamemanager_KT::instance->Startmission();
    for (int i = 0; i < 30; ++i) world.frame(1.0f / 60);
    for (auto _ : state) {
      world.frame(1.0f / 60);
      finishFrame(*w, system.renderer());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = system.stats().drawCalls;
    state.counters["items"] = system.stats().itemsDrawn;
    state.counters["vertices"] = static_cast<double>(system.stats().vertices);
  }
  mf::Prefs::uninstall();
}
BENCHMARK(BM_WindowedMissionFrame)
    ->ArgNames({"level", "scale", "shadow", "batched"})
    ->Args({7, 100, 1024, 0})
    ->Args({7, 100, 1024, 1})
    ->Args({7, 100, 2048, 1})
    ->Args({7, 75, 1024, 1})
    ->Args({7, 50, 512, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
