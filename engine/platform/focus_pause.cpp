#include "engine/platform/focus_pause.h"

#include "engine/core/world.h"

namespace mf::platform {

void FocusPause::focusChanged(World& world, bool focused) {
  float& scale = world.time().timeScale;
  if (!focused && !paused_) {
    if (missionRunning && !missionRunning()) return;
    paused_ = true;
    savedScale_ = scale;
    scale = 0;
    if (pauseSound) pauseSound(true);
  } else if (focused && paused_) {
    paused_ = false;
    // If the game set its own scale meanwhile (its pause menu, say), that choice stands.
    if (scale == 0) scale = savedScale_;
    if (pauseSound) pauseSound(false);
  }
}

}  // namespace mf::platform
