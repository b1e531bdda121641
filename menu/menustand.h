#pragma once
// menustand: the robot's stand behind the menus makes way while the shop is open, whose item and
// specs take that side of the screen (the item turns in the shop's own showcase bay).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class menustand : public mf::Behaviour {
  MF_COMPONENT(menustand, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> shop;   // the shop's panel
  mf::Ref<mf::SceneObject> stand;  // the robot's, shown while the shop is closed

  void update() override;
};
