#pragma once
// newpick: the mission's collector, on every player body. A coin counts toward the mission's
// coins (paid into "Cash" only if the mission is won); a health pack heals. Each shows its icon
// for a few seconds. Enemy rewards show the same coin burst through coinseffect().
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

class newpick : public mf::Behaviour {
  MF_COMPONENT(newpick, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> healthimg;
  mf::Ref<mf::SceneObject> coinimg;
  mf::Ref<mf::SceneObject> coins;  // the coin burst
  mf::Ref<mf::ui::Slider> healthbar;

  void coinseffect();
  void waitoff();

  void onTriggerEnter(mf::Collider& other) override;
};
