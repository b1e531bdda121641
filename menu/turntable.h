#pragma once
// turntable: spins the shop's display model about its vertical axis while the shop shows.
#include "engine/core/behaviour.h"

class turntable : public mf::Behaviour {
  MF_COMPONENT(turntable, mf::Behaviour)
public:
  float degreesPerSecond = 30.0f;

  void update() override;
};
