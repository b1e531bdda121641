#pragma once
// Plane_Player: marks the player's aircraft; it has no steps of its own.
#include "engine/core/behaviour.h"

class Plane_Player : public mf::Behaviour {
  MF_COMPONENT(Plane_Player, mf::Behaviour)
};
