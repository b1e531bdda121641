#pragma once
// BuildingTarget: makes a breakable building one of a level's targets. It sits beside the
// building's Destructible and hears its break, which happens once however many blasts land, so the
// building counts down the targets and pays its coins exactly once, as an enemy's death does. The
// Destructible keeps the only health: a second damage count here could disagree with it, and
// DamageManager's death would hide the building with its pieces.
#include "engine/core/behaviour.h"

class BuildingTarget : public mf::Behaviour {
  MF_COMPONENT(BuildingTarget, mf::Behaviour)
public:
  int rewardcoins = 500;

  void OnBroken();
};
