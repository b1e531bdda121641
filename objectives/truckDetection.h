#pragma once
// truckDetection: the delivery zone for a truck. The player drives the truck in; at the full bar it
// is snapped into the zone's pose and shown from the fixed camera. If the chain goes on, the truck
// is then unloaded: it stops, its ramp comes down and its cargo is gone.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class truckDetection : public mf::Behaviour {
  MF_COMPONENT(truckDetection, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> waitbar;
  mf::Ref<mf::SceneObject> nextpoint;  // optional; without it the truck is not unloaded
  mf::Ref<mf::SceneObject> parkingmesh;
  mf::Ref<mf::SceneObject> mainvehicle;
  mf::Ref<mf::SceneObject> dummycam;
  mf::Ref<mf::SceneObject> ramp1;

  void nextdest();

  void start() override;
  void onTriggerEnter(mf::Collider& other) override;
  void onTriggerStay(mf::Collider& other) override;
  void onTriggerExit(mf::Collider& other) override;

private:
  mf::Ref<mf::SceneObject> truckwheelcollider;  // the truck's "Wheel Colliders", found at the start
};
