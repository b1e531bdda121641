#pragma once
// failcall: a hazard (deep water, a drop, a fire pit) that loses the mission for any player body
// that falls in. It never disarms: every entry fails again.
#include "engine/core/behaviour.h"

class failcall : public mf::Behaviour {
  MF_COMPONENT(failcall, mf::Behaviour)
public:
  void onTriggerEnter(mf::Collider& other) override;
};
