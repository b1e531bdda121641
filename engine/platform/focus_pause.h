#pragma once
// FocusPause: when the window loses focus during a mission, game time and sound stop until it
// comes back. Outside a mission (menus) nothing stops.
#include <functional>

namespace mf {
class World;
}

namespace mf::platform {

class FocusPause {
public:
  // Whether a mission is running; unset counts as yes, so a game with no menus pauses too.
  std::function<bool()> missionRunning;
  // Pauses (true) and resumes (false) every sound; the audio system installs it.
  std::function<void(bool paused)> pauseSound;

  void focusChanged(World& world, bool focused);
  bool paused() const { return paused_; }

private:
  bool paused_ = false;
  float savedScale_ = 1;
};

}  // namespace mf::platform
