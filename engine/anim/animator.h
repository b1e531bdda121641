#pragma once
// Animator: plays the states of a controller (data/animations/*.yaml) on its object's parts, on
// scaled game time, so a paused game freezes it. Only one layer is played: layer 0. A body's
// controller reports its motion through setMotion, which picks the clips of a blend state and
// moves between the default and the airborne state (controller.h).
#include <string>

#include "engine/anim/blend_player.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/controller.h"
#include "engine/core/component.h"

namespace mf {

class Animator : public Component {
  MF_COMPONENT(Animator, Component)
public:
  std::string controller;  // asset path; changing it restarts in the new controller's default state
  std::string avatar;      // the skeleton the clips are meant for; kept for the model that reads it
  float speed = 1.0f;

  // Goes to the named state from its start. Playing the state that is already current leaves it
  // running, so a script may ask for "run" every frame. An unknown name is logged and ignored.
  void play(const std::string& state);
  // The current state of layer 0, or "" with no controller.
  std::string currentStateName();
  bool isInState(const std::string& state) { return currentStateName() == state; }
  double stateTime() const { return player_.time(); }

  // The body's speed over the ground in metres per second, and whether it stands on the ground.
  void setMotion(float speed, bool grounded);
  float motionSpeed() const { return motionSpeed_; }

  // Called by the animation system once per frame.
  void advance(float dt);

protected:
  void onEnable() override;
  void onDisable() override;

private:
  bool ensureController();
  void enter(int state);

  ControllerPtr loaded_;
  std::string loadedPath_;
  int state_ = -1;
  bool tried_ = false;
  ClipPlayer player_;
  BlendPlayer blend_;
  float motionSpeed_ = 0;
};

}  // namespace mf
