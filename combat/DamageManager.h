#pragma once
// DamageManager: the damage behaviour of every damageable object. The player's hit points are
// shared by all four bodies, so they live in one static that outlives the body that takes a hit;
// the level start resets them.
#include "engine/core/behaviour.h"

class DamageManager : public mf::Behaviour {
  MF_COMPONENT(DamageManager, mf::Behaviour)
public:
  static int playerHP;
};
