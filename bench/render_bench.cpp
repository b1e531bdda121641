// Renderer benchmarks: building the frame description from the scene (no GL), and whole frames
// drawn into a hidden window (needs a display; run under xvfb-run with Mesa for the CI figure).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "app/test_scene.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/frame_builder.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace {

void BM_BuildFrame(benchmark::State& state) {
  mf::World world;
  world.addSystem(std::make_unique<mf::ui::UiSystem>());
  std::string error;
  if (!mf::app::buildTestScene(world, static_cast<int>(state.range(0)), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  world.frame(1.0f / 60);
  mf::render::GlyphAtlas atlas;
  mf::render::RenderFrame frame;
  for (auto _ : state) {
    mf::render::buildFrame(world, atlas, frame);
    benchmark::DoNotOptimize(frame.items.data());
  }
  state.counters["items"] = static_cast<double>(frame.items.size());
}
BENCHMARK(BM_BuildFrame)->Arg(500)->Unit(benchmark::kMillisecond);

// One whole frame of the test scene at 1280x720: game update, frame building, shadow and camera
// passes, UI, and a glFinish so that the GPU's (llvmpipe's) work is inside the time.
void BM_RenderFrame(benchmark::State& state) {
  std::string error;
  auto window = mf::platform::Window::open({.vsync = false, .hidden = true}, error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  {
    mf::World world({.headless = false});
    world.addSystem(std::make_unique<mf::ui::UiSystem>());
    auto& renderer = static_cast<mf::render::RenderSystem&>(world.addSystem(std::make_unique<mf::render::RenderSystem>()));
    world.screen() = {1280, 720};
    if (!renderer.ok() || !mf::app::buildTestScene(world, static_cast<int>(state.range(0)), error)) {
      state.SkipWithError(renderer.ok() ? error.c_str() : renderer.error().c_str());
      return;
    }
    world.frame(1.0f / 60);
    glFinish();
    for (auto _ : state) {
      world.frame(1.0f / 60);
      glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["items"] = renderer.stats().itemsDrawn;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    state.counters["vertices"] = static_cast<double>(renderer.stats().vertices);
  }
}
BENCHMARK(BM_RenderFrame)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
