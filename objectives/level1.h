#pragma once
// level1: the delivery zone for the vehicle bought in the shop. The selected vehicle is brought
// into the zone and frozen there where it stands, shown from the fixed camera; the guidance arrow
// goes, and once the shot is over the next target comes on.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace mf {
class Rigidbody;
}

class level1 : public mf::Behaviour {
  MF_COMPONENT(level1, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> waitbar;
  mf::Ref<mf::SceneObject> parkingmesh;
  mf::Ref<mf::SceneObject> mainvehicle;  // set at the start from the truckselected on this object
  mf::Ref<mf::SceneObject> dummycam;
  mf::Ref<mf::SceneObject> maincam;
  mf::Ref<mf::SceneObject> nextpoint;  // optional
  mf::Ref<mf::Rigidbody> car;          // found at the start on mainvehicle
  mf::Ref<mf::SceneObject> arrow;      // set at the start: the active object tagged "arrow"

  void nextdest();

  void start() override;
  void onTriggerEnter(mf::Collider& other) override;
  void onTriggerStay(mf::Collider& other) override;
  void onTriggerExit(mf::Collider& other) override;
};
