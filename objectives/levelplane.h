#pragma once
// levelplane: the landing zone for the flying car. On the first step inside, the flying car is
// frozen and stops answering the flight controls; at the full bar it is swapped for its parked
// look-alike and shown from the fixed camera, and then the next target comes on. When a zone of a
// chain starts, the car that the zone before it froze is handed its flight controls back; so is the
// car on the last zone of a chain while the mission still has other targets.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace mf {
class Rigidbody;
}

class levelplane : public mf::Behaviour {
  MF_COMPONENT(levelplane, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> waitbar;
  mf::Ref<mf::SceneObject> parkingmesh;
  mf::Ref<mf::SceneObject> mainvehicle;
  mf::Ref<mf::SceneObject> dummycam;
  mf::Ref<mf::SceneObject> nextpoint;  // optional
  mf::Ref<mf::SceneObject> dummyvehicle;
  mf::List<mf::Ref<mf::SceneObject>> maincam;  // every play camera of the flying car
  mf::Ref<mf::Rigidbody> car;                  // found at the start on mainvehicle

  void nextdest();

  void start() override;
  void onTriggerEnter(mf::Collider& other) override;
  void onTriggerStay(mf::Collider& other) override;
  void onTriggerExit(mf::Collider& other) override;

private:
  void release();
};
