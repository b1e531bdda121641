#pragma once
// Plane_AI: marks an enemy aircraft; it has no steps of its own.
#include "engine/core/behaviour.h"

class Plane_AI : public mf::Behaviour {
  MF_COMPONENT(Plane_AI, mf::Behaviour)
};
