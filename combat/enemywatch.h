#pragma once
// enemywatch: a patrolling enemy that stops, turns about the vertical to face the nearest-listed
// player body within its range (60 unless the level sets it) and fires at it, and walks its path
// again once no body is in range.
#include "combat/sentry.h"
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

class enemywatch : public mf::Behaviour {
  MF_COMPONENT(enemywatch, mf::Behaviour)
public:
  mf::List<mf::Ref<mf::SceneObject>> target;
  // Nearer than this, an active target draws fire.
  float range = sentry::kRange;

  // A delayed call: one shot through the WeaponController.
  void Weapon();

  void start() override;
  void update() override;
};
