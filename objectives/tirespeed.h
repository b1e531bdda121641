#pragma once
// tirespeed: reverses the spin of a vehicle's wheels, from a button or an animation event.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

class tirespeed : public mf::Behaviour {
  MF_COMPONENT(tirespeed, mf::Behaviour)
public:
  mf::List<mf::Ref<mf::SceneObject>> wheels;

  void speedchanger();
};
