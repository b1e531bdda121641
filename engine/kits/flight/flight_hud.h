#pragma once
// FlightHud: the flight kit's HUD object. Its mode says what the HUD shows: 0 the flight
// instruments, 1 the end of the game (set by the game's GameOver), which hides the instruments
// and shows the game-over display. The mode may be written as a plain field; the display follows
// it in the same frame.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace mf {

class Scene;
class SceneObject;

class FlightHud : public Behaviour {
  MF_COMPONENT(FlightHud, Behaviour)
public:
  int mode = 0;
  Ref<SceneObject> instruments;  // shown in mode 0
  Ref<SceneObject> gameOver;     // shown in mode 1

  void setMode(int m);
  // The HUD object of the scene, active or not, or null.
  static FlightHud* find(Scene& scene);

  void start() override { setMode(mode); }
  void lateUpdate() override {
    if (mode != shown_) setMode(mode);
  }

private:
  int shown_ = -1;
};

}  // namespace mf
