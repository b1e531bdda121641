#pragma once
// WindowSystem: ties the window to the world's frame. At the start of each frame it reads the
// window's events into the UI's input and sets World::screen() to the drawable size; at its end
// it shows what the renderer drew. The main loop and a windowed script run frames the same way.
#include <functional>

#include "engine/core/system.h"
#include "engine/platform/focus_pause.h"
#include "engine/platform/window.h"

namespace mf {
class Prefs;
}

namespace mf::render {
class RenderSystem;
}

namespace mf::app {

class WindowSystem : public System {
public:
  WindowSystem(platform::Window& window, render::RenderSystem& renderer);

  void input(World& world) override;
  void endOfFrame(World& world) override;

  bool closed() const { return closed_; }
  // Drawn on the window after the game's frame and before the swap (the inspector).
  std::function<void(World&)> overlay;
  platform::FocusPause& focusPause() { return focus_; }
  // The settings' fullscreen choice ("fullscreen" 0 or 1) is followed when it changes; F11 still
  // toggles for the moment without storing anything.
  Prefs* prefs = nullptr;

private:
  platform::Window& window_;
  render::RenderSystem& renderer_;
  platform::FocusPause focus_;
  World* world_ = nullptr;
  bool closed_ = false;
  int fullscreenPref_ = -1;
};

}  // namespace mf::app
