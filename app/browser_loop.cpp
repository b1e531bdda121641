#include "app/browser_loop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "app/window_system.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace mf::app {
namespace {

struct Loop {
  World* world = nullptr;
  WindowSystem* window = nullptr;
  double last = 0;
  int frames = 0;
};

Loop& loop() {
  static Loop l;
  return l;
}

void frame(void*) {
  Loop& l = loop();
  const double now = emscripten_get_now();
  // The browser stops calling while the tab is hidden: that gap is no step of game time.
  const float dt = std::clamp(static_cast<float>((now - l.last) / 1000.0), 0.0f, 0.25f);
  l.last = now;
  l.world->frame(dt);
  // How far the page has got, for whoever watches it (the browser test and tools/web/bench.py):
  // frames drawn, seconds of game time (which stand still while the game is paused), and the 3D
  // view's render scale, which AUTO quality chooses.
  render::RenderSystem* renderer = render::RenderSystem::of(*l.world);
  const double scale = renderer ? renderer->renderer().options().renderScale : 0.0;
  EM_ASM({ Module.mechformFrames = $0; Module.mechformTime = $1; Module.mechformScale = $2; }, ++l.frames,
         l.world->time().time, scale);
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  Loop& l = loop();
  l.window->focusPause().focusChanged(*l.world, !e->hidden);
  l.last = emscripten_get_now();
  return EM_TRUE;
}

}  // namespace

void runBrowserLoop(World& world, WindowSystem& window) {
  Loop& l = loop();
  l.world = &world;
  l.window = &window;
  l.last = emscripten_get_now();
  // A touch screen as the main pointer is a phone or a tablet: AUTO quality holds 30 fps there.
  if (render::RenderSystem* renderer = render::RenderSystem::of(world);
      renderer && EM_ASM_INT({ return window.matchMedia('(pointer: coarse)').matches ? 1 : 0; }))
    renderer->setFrameBudget(1.0 / 30.0);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
  // Frame rate 0: the browser's own frame callback paces the loop. The last argument unwinds
  // main's stack without running its destructors, so the world stays alive for the callbacks.
  emscripten_set_main_loop_arg(frame, nullptr, 0, 1);
}

}  // namespace mf::app

