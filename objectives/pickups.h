#pragma once
// pickups: the other collector. A coin goes straight into "Cash", kept whatever the mission's
// outcome; a health pack heals as with newpick.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

class pickups : public mf::Behaviour {
  MF_COMPONENT(pickups, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> healthimg;
  mf::Ref<mf::SceneObject> coinimg;
  mf::Ref<mf::ui::Slider> healthbar;

  void waitoff();

  void onTriggerEnter(mf::Collider& other) override;
};
