#pragma once
// CarDetection: the fullest parking zone. The player parks the car in it; at the full bar the car
// is swapped for its parked look-alike, the fixed camera shows the result for a while, and then the
// next zone of the chain comes on. A zone given a carrier truck holds the truck still until then
// and afterwards rides on it, with everything parented to the zone.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

class CarDetection : public mf::Behaviour {
  MF_COMPONENT(CarDetection, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> waitbar;
  mf::Ref<mf::SceneObject> nextpoint;  // optional
  mf::Ref<mf::SceneObject> parkingmesh;
  mf::Ref<mf::SceneObject> dummyvehicle;
  mf::Ref<mf::SceneObject> mainvehicle;
  mf::Ref<mf::SceneObject> dummycam;
  mf::Ref<mf::SceneObject> truck;  // optional
  mf::List<mf::Ref<mf::SceneObject>> extra_disable;

  void nextdest();

  void start() override;
  void onTriggerEnter(mf::Collider& other) override;
  void onTriggerStay(mf::Collider& other) override;
  void onTriggerExit(mf::Collider& other) override;

private:
  mf::Ref<mf::SceneObject> truckwheelcollider;  // the truck's "Wheel Colliders", found at the start
};
