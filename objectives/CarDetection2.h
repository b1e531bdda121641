#pragma once
// CarDetection2: a quick parking zone. The car is swapped for its parked look-alike at the full bar
// and the next zone of the chain comes on at once, with no camera shot in between. It notes every
// body that drives in.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class CarDetection2 : public mf::Behaviour {
  MF_COMPONENT(CarDetection2, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> waitbar;
  mf::Ref<mf::SceneObject> nextpoint;  // optional
  mf::Ref<mf::SceneObject> parkingmesh;
  mf::Ref<mf::SceneObject> dummyvehicle;
  mf::Ref<mf::SceneObject> mainvehicle;

  void onTriggerEnter(mf::Collider& other) override;
  void onTriggerStay(mf::Collider& other) override;
  void onTriggerExit(mf::Collider& other) override;
};
