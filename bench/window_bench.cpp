// The frame a player sees, in one window and one run: the platform floor (an empty frame, cleared
// and presented), mission frames with the city in view and the main menu's frame, so that each can
// be given as a multiple of what the machine's GL and window cost anyway. Needs a display
// (xvfb-run with Mesa gives the software renderer's figure).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <functional>
#include <memory>
#include <string>

#include "app/engine_setup.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/prefs/prefs.h"
#include "engine/render/frame_builder.h"
#include "engine/render/graphics_quality.h"
#include "engine/render/render_system.h"
#include "engine/ui/selectable.h"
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

// CPU time of the whole process, the renderer's own threads included: on a shared machine it moves
// far less than the wall time when others load the cores, so A/B steps show in it first.
double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto sec = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return sec(u.ru_utime) + sec(u.ru_stime);
}

// Adds the process's CPU milliseconds per frame since `start` to the counters.
void countProcessCpu(benchmark::State& state, double start) {
  if (state.iterations() == 0) return;
  state.counters["cpuMs"] = (processCpuSeconds() - start) * 1000.0 / static_cast<double>(state.iterations());
}

void finishFrame(mf::platform::Window& w, mf::render::GlRenderer& renderer) {
  renderer.present(kWidth, kHeight);
  w.swap();
  glFinish();
}

// window 1: drawn straight into the window's back buffer, as the game draws; 0: into the
// renderer's own target and copied to the window by present().
void BM_PlatformFloor(benchmark::State& state) {
  std::string error;
  mf::platform::Window* w = window(error);
  if (!w) return state.SkipWithError(("no window: " + error).c_str());
  mf::render::RenderSystem system;
  if (!system.ok()) return state.SkipWithError(system.error().c_str());
  system.renderer().drawToWindow(state.range(0) != 0);
  const mf::render::RenderFrame empty;
  const double cpu = processCpuSeconds();
  for (auto _ : state) {
    system.renderer().draw(empty, system.atlas(), kWidth, kHeight);
    finishFrame(*w, system.renderer());
  }
  countProcessCpu(state, cpu);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlatformFloor)->ArgNames({"window"})->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's world in the window, every engine system installed, on an in-memory store that the run
// installs; `body` measures in it with the window it draws to.
void inGameWorld(benchmark::State& state,
                 const std::function<void(mf::platform::Window&, mf::World&, mf::Prefs&)>& body) {
  std::string error;
  mf::platform::Window* w = window(error);
  if (!w) return state.SkipWithError(("no window: " + error).c_str());
  mf::Prefs prefs;
  mf::Prefs::install(prefs);
  {
    mf::log::Capture quiet;
    mf::World world({.headless = false});
    mf::app::installSystems(world, MF_DATA_DIR);
    world.screen() = {kWidth, kHeight};
    body(*w, world, prefs);
  }
  mf::Prefs::uninstall();
}

// The gameplay scene at `level`, past its start button, as a player brings it to the mission.
void enterMission(mf::World& world, mf::Prefs& prefs, int level) {
  prefs.setInt("selectedlevel", level);
  mf::SceneManager::of(world).loadScene("gameplay_KT");
  for (int i = 0; i < 3; ++i) world.frame(1.0f / 60);
  levelmanager_KT::instance->delaystartup();
  mygamemanager_KT::instance->Startmission();
}

// Frames of the game's own scene in the window, the renderer at `options`. `enter` loads the scene
// and brings it to the moment measured.
void windowedFrames(benchmark::State& state, const mf::render::RenderOptions& options,
                    const std::function<void(mf::World&, mf::Prefs&)>& enter, bool toWindow = true) {
  inGameWorld(state, [&](mf::platform::Window& w, mf::World& world, mf::Prefs& prefs) {
    // Last, as in the game: it draws what the other systems left.
    auto& system = static_cast<mf::render::RenderSystem&>(world.addSystem(std::make_unique<mf::render::RenderSystem>()));
    if (!system.ok()) return state.SkipWithError(system.error().c_str());
    system.setOptions(options);
    system.renderer().drawToWindow(toWindow);
    enter(world, prefs);
    // Long enough for the cached shadow map to take in what keeps still. Each ends as a measured
    // frame does: unswapped frames pile up in a software rasteriser, and the first measured frame
    // would pay for drawing them all.
    for (int i = 0; i < 90; ++i) {
      world.frame(1.0f / 60);
      finishFrame(w, system.renderer());
    }
    const double cpu = processCpuSeconds();
    for (auto _ : state) {
      world.frame(1.0f / 60);
      finishFrame(w, system.renderer());
    }
    countProcessCpu(state, cpu);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = system.stats().drawCalls;
    state.counters["items"] = system.stats().itemsDrawn;
    state.counters["triangles"] = static_cast<double>(system.stats().triangles);
  });
}

// A mission after its start button, the body in the city, at a render scale (in percent) and a
// shadow-map size, with static scenery batched or not; drawn straight into the window as the game
// does, or (window 0) into the renderer's own target and copied.
void BM_WindowedMissionFrame(benchmark::State& state) {
  windowedFrames(
      state,
      {.renderScale = static_cast<float>(state.range(1)) / 100.0f,
       .shadowMapSize = static_cast<int>(state.range(2)),
       .staticBatches = state.range(3) != 0},
      [&](mf::World& world, mf::Prefs& prefs) { enterMission(world, prefs, static_cast<int>(state.range(0))); },
      state.range(4) != 0);
}
BENCHMARK(BM_WindowedMissionFrame)
    ->ArgNames({"level", "scale", "shadow", "batched", "window"})
    ->Args({39, 100, 1024, 1, 1})  // the last fight: tanks, guns, drones and their extras
    ->Args({40, 100, 1024, 1, 1})  // the last flight, over the whole city
    ->Args({15, 100, 1024, 1, 1})  // the district that draws the most: the dam
    ->Args({7, 100, 1024, 0, 1})  // where AUTO starts on a software renderer
    ->Args({7, 100, 1024, 0, 0})
    ->Args({7, 50, 512, 0, 1})    // AUTO's lowest step there
    ->Args({7, 50, 512, 0, 0})
    ->Args({7, 100, 1024, 1, 1})
    ->Args({7, 100, 2048, 1, 1})
    ->Args({7, 75, 1024, 1, 1})
    ->Args({7, 50, 512, 1, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// A mission frame at each step of the quality ladder, as the game sets it on this renderer (static
// scenery batched on a GPU, shape by shape on a software rasteriser): each step down must draw
// fewer triangles and take less time.
void BM_QualityStepFrame(benchmark::State& state) {
  mf::render::RenderOptions options = mf::render::kQualitySteps[state.range(1)];
  std::string error;
  if (!window(error)) return state.SkipWithError(("no window: " + error).c_str());
  options.staticBatches = !mf::render::GlRenderer().softwareRasterizer();
  windowedFrames(state, options, [&](mf::World& world, mf::Prefs& prefs) {
    enterMission(world, prefs, static_cast<int>(state.range(0)));
  });
}
BENCHMARK(BM_QualityStepFrame)
    ->ArgNames({"level", "step"})  // step 0 LOW ... 3 where AUTO starts, 4 HIGH
    ->ArgsProduct({{7, 15}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// What each part of a mission frame costs: the level-7 frame as AUTO starts it on this renderer,
// drawn whole and then without one part at a time (the shadow pass, moving shapes, static scenery,
// the sky, billboards, the UI, and the cached shadow map: every caster drawn every frame). Each
// figure against the whole frame is that part's share.
enum class Without { Nothing, Shadows, Moving, Statics, Sky, Billboards, Ui, ShadowCache };

void BM_MissionFrameParts(benchmark::State& state) {
  const auto without = static_cast<Without>(state.range(0));
  inGameWorld(state, [&](mf::platform::Window& w, mf::World& world, mf::Prefs& prefs) {
    mf::render::RenderSystem system;
    if (!system.ok()) return state.SkipWithError(system.error().c_str());
    system.renderer().drawToWindow(true);  // as the game draws
    mf::render::RenderOptions options = mf::render::kQualitySteps[mf::render::AutoQuality::kStart];
    options.staticBatches = !system.renderer().softwareRasterizer();
    if (without == Without::Shadows) options.shadowMapSize = 0;
    if (without == Without::ShadowCache) options.shadowCache = false;
    system.renderer().setOptions(options);
    enterMission(world, prefs, 7);
    mf::render::RenderFrame frame;
    auto drawFrame = [&] {
      world.frame(1.0f / 60);
      mf::render::buildFrame(world, system.atlas(), frame);
      if (without == Without::Moving) frame.items.clear();
      if (without == Without::Statics) frame.statics = {.items = {}, .revision = ~std::uint64_t{0}};
      if (without == Without::Sky)
        for (auto& cam : frame.cameras) cam.sky = false;
      if (without == Without::Billboards) frame.billboards.clear();
      if (without == Without::Ui) frame.ui = {};
      system.renderer().draw(frame, system.atlas(), kWidth, kHeight);
      finishFrame(w, system.renderer());
    };
    // Drawn, so that the cached shadow map has taken in what keeps still before the measured frames.
    for (int i = 0; i < 90; ++i) drawFrame();
    const double cpu = processCpuSeconds();
    for (auto _ : state) drawFrame();
    countProcessCpu(state, cpu);
    const mf::render::RenderStats& s = system.stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["items"] = s.itemsDrawn;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["shadowTriangles"] = static_cast<double>(s.shadowTriangles);
    state.counters["shadowTiles"] = s.shadowTilesDrawn;
    state.counters["vertices"] = static_cast<double>(s.vertices);
    state.counters["stateChanges"] = s.stateChanges;
  });
}
BENCHMARK(BM_MissionFrameParts)
    ->ArgNames({"without"})  // 0 nothing, 1 shadows, 2 moving shapes, 3 statics, 4 sky, 5 billboards, 6 UI, 7 shadow cache
    ->DenseRange(0, 7)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The same UI with no skin: every shape a plain rectangle and no shadows, for what the skin costs.
mf::render::UiDrawList flat(const mf::render::UiDrawList& in) {
  mf::render::UiDrawList out;
  out.sprites = in.sprites;
  for (const mf::render::UiBatch& b : in.batches)
    for (int i = b.first; i + 2 < b.first + b.count; i += 3) {
      mf::render::UiVertex v[3] = {in.vertices[i], in.vertices[i + 1], in.vertices[i + 2]};
      if (v[0].hx > 0 && v[0].soft > 1) continue;  // a shadow (shapes' own edges are 0.6 px soft)
      for (auto& p : v) p.hx = p.hy = 0;
      out.triangle(b.texture, v[0], v[1], v[2]);
    }
  return out;
}

// The menu's main panel (over the menu's scene) and level selection's grid, drawn with no UI, with
// the UI in its skin, and with the same UI flat: what the UI and its skin cost a frame.
void BM_MenuFrame(benchmark::State& state) {
  inGameWorld(state, [&](mf::platform::Window& w, mf::World& world, mf::Prefs& prefs) {
    mf::render::RenderSystem system;
    if (!system.ok()) return state.SkipWithError(system.error().c_str());
    system.renderer().drawToWindow(true);  // as the game draws
    prefs.setInt("unlockedlevels", 40);
    mf::SceneManager::of(world).loadScene("mainmenu_KT");
    for (int i = 0; i < 3; ++i) world.frame(1.0f / 60);
    auto click = [&](const char* path) {
      if (auto* o = world.scene().findByPath(path)) o->getComponent<mf::ui::Button>()->click();
      world.frame(1.0f / 60);
    };
    if (state.range(0) == 1)
      for (const char* p : {"/Canvas/MainPanel/Play", "/Canvas/ShopPanel/SelectionBar/Next", "/Canvas/LevelPanel/DayNight/Day",
                            "/Canvas/LevelPanel/Season/Mode0"})
        click(p);
    for (int i = 0; i < 30; ++i) world.frame(1.0f / 60);
    mf::render::RenderFrame frame;
    const double cpu = processCpuSeconds();
    for (auto _ : state) {
      world.frame(1.0f / 60);
      mf::render::buildFrame(world, system.atlas(), frame);
      if (state.range(1) == 0) frame.ui = {};
      if (state.range(1) == 2) frame.ui = flat(frame.ui);
      system.renderer().draw(frame, system.atlas(), kWidth, kHeight);
      finishFrame(w, system.renderer());
    }
    countProcessCpu(state, cpu);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["uiVertices"] = static_cast<double>(frame.ui.vertices.size());
  });
}
BENCHMARK(BM_MenuFrame)
    ->ArgNames({"grid", "ui"})  // ui: 0 none, 1 skinned, 2 flat
    ->Args({0, 0})->Args({0, 1})->Args({0, 2})
    ->Args({1, 0})->Args({1, 1})->Args({1, 2})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The main menu as the game opens on it: the panels over the city at dusk with the robot turning on
// its stand, or (backdrop 0) over the sky alone, which gives what the backdrop costs; at a render
// scale (in percent) and a shadow-map size.
void BM_WindowedMenuFrame(benchmark::State& state) {
  const mf::render::RenderOptions options{.renderScale = static_cast<float>(state.range(1)) / 100.0f,
                                          .shadowMapSize = static_cast<int>(state.range(2)), .staticBatches = true};
  windowedFrames(state, options, [&](mf::World& world, mf::Prefs&) {
    mf::SceneManager::of(world).loadScene("mainmenu_KT");
    for (int i = 0; i < 3; ++i) world.frame(1.0f / 60);
    if (state.range(0) == 0)
      if (mf::SceneObject* backdrop = world.scene().findByPath("/Backdrop")) backdrop->setActive(false);
  });
}
BENCHMARK(BM_WindowedMenuFrame)
    ->ArgNames({"backdrop", "scale", "shadow"})
    ->Args({1, 100, 1024})  // where AUTO starts
    ->Args({1, 100, 0})
    ->Args({1, 75, 1024})   // MEDIUM
    ->Args({0, 100, 1024})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
