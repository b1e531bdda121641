#pragma once
// trafficwatch: armed traffic or a gun emplacement. It turns its gun toward the first of its three
// targets within 60 and fires; it never moves itself.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

class trafficwatch : public mf::Behaviour {
  MF_COMPONENT(trafficwatch, mf::Behaviour)
public:
  mf::List<mf::Ref<mf::SceneObject>> target;
  mf::Ref<mf::SceneObject> selectedgun;

  // A delayed call: one shot through the WeaponController.
  void Weapon();

  void update() override;
};
