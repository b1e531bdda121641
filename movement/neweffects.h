#pragma once
// neweffects: a body's smash attack (the tiger's). The button plays the body's "attack" animation
// and hides the fire buttons; the animation's cue shows the body effect, and 2 s later the effect
// goes and the buttons come back.
#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class neweffects : public mf::Behaviour {
  MF_COMPONENT(neweffects, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> effect1;
private:
  mf::Ref<mf::Animator> robo;
  int totalbtns = 0;
public:
  void Smash();
  void GetBodyEffect();

  // A delayed call.
  void waitoff();

  void start() override;

private:
  void showButtons(bool shown);
};
