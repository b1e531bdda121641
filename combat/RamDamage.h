#pragma once
// RamDamage: the car as a weapon. A collision faster than `minSpeedKmh` hurts what the car hit, in
// proportion to the speed above it, through the same ApplyDamage message the projectiles send.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"

class RamDamage : public mf::Behaviour {
  MF_COMPONENT(RamDamage, mf::Behaviour)
public:
  mf::List<std::string> targetTags{"Enemy", "Extra", "TrafficCar"};
  float minSpeedKmh = 25.0f;
  float damagePerKmh = 12.0f;  // for each km/h of closing speed above the minimum
  float damageScale = 1.0f;    // the shop's damage rating

  // The damage a ram at `kmh` does.
  int damageAt(float kmh) const;

  void onCollisionEnter(mf::Collision& collision) override;
};
