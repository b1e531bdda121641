#pragma once
// FanRotate: turns its object about one of its own axes by a fixed angle every physics step: fans,
// wind turbines, and the wheels of scenery vehicles (tirespeed reverses those).
#include "engine/core/behaviour.h"
#include "engine/physics/collider.h"

class FanRotate : public mf::Behaviour {
  MF_COMPONENT(FanRotate, mf::Behaviour)
public:
  float speed = 5.0f;  // degrees per physics step; the sign is the direction
  mf::Axis RotateAxis = mf::Axis::Y;

  void fixedUpdate() override;
};
