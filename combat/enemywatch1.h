#pragma once
// enemywatch1: like enemywatch, but it also tilts to look straight at the body (a drone, a tank
// gun that can aim up a ramp).
#include "combat/sentry.h"
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

class enemywatch1 : public mf::Behaviour {
  MF_COMPONENT(enemywatch1, mf::Behaviour)
public:
  mf::List<mf::Ref<mf::SceneObject>> target;
  // Nearer than this, an active target draws fire.
  float range = sentry::kRange;

  // A delayed call: one shot through the WeaponController.
  void Weapon();

  void start() override;
  void update() override;
};
