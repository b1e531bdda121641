#pragma once
// Movement: drifts its object at a constant world velocity (clouds, blimps).
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

class Movement : public mf::Behaviour {
  MF_COMPONENT(Movement, mf::Behaviour)
public:
  mf::Vec3 movementVector;  // world units per second

  void update() override;
};
