#pragma once
// CarDetection1: a parking zone that keeps whatever vehicle arrives. The arriving vehicle is taken
// out of play and the look-alike that bears its name is shown in its place; the others stay hidden.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

class CarDetection1 : public mf::Behaviour {
  MF_COMPONENT(CarDetection1, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> waitbar;
  // One look-alike per vehicle that may arrive, each named like that vehicle's root object.
  mf::List<mf::Ref<mf::SceneObject>> dummyvehicles;

  void onTriggerEnter(mf::Collider& other) override;
  void onTriggerStay(mf::Collider& other) override;
  void onTriggerExit(mf::Collider& other) override;
};
