#pragma once
// trafficwatch: armed traffic or a gun emplacement. It turns its gun toward the first of its three
// targets within its range (60 unless the level sets it) and fires; it never moves itself.
#include "combat/sentry.h"
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

class trafficwatch : public mf::Behaviour {
  MF_COMPONENT(trafficwatch, mf::Behaviour)
public:
  mf::List<mf::Ref<mf::SceneObject>> target;
  // Nearer than this, an active target draws fire.
  float range = sentry::kRange;
  mf::Ref<mf::SceneObject> selectedgun;

  // A delayed call: one shot through the WeaponController.
  void Weapon();

  void update() override;
};
