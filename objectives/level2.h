#pragma once
// level2: a delivery zone where the vehicle is swapped for its parked look-alike and shown from the
// fixed camera. A second after it drives in, the vehicle is frozen; a zone that carries a
// truckselected also brings out the vehicle bought in the shop.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace mf {
class Rigidbody;
}

class level2 : public mf::Behaviour {
  MF_COMPONENT(level2, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> waitbar;
  mf::Ref<mf::SceneObject> parkingmesh;
  mf::Ref<mf::SceneObject> mainvehicle;
  mf::Ref<mf::SceneObject> dummycam;
  mf::Ref<mf::SceneObject> maincam;
  mf::Ref<mf::SceneObject> truck;  // set at the start from a truckselected on this object
  mf::Ref<mf::SceneObject> dummyvehicle;
  mf::Ref<mf::SceneObject> nextpoint;  // optional
  mf::List<mf::Ref<mf::SceneObject>> extra_disable;
  mf::Ref<mf::Rigidbody> car;  // mainvehicle's own body when it has one, else the author's

  void nextdest();
  void wait();

  void start() override;
  void onTriggerEnter(mf::Collider& other) override;
  void onTriggerStay(mf::Collider& other) override;
  void onTriggerExit(mf::Collider& other) override;
};
