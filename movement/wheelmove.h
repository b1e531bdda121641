#pragma once
// wheelmove: spins a wheel (its object's UI rotation tween) while the robot body runs.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace mf {
class Animator;
}

class wheelmove : public mf::Behaviour {
  MF_COMPONENT(wheelmove, mf::Behaviour)
public:
  mf::Ref<mf::Animator> player;  // the robot body's animation controller

  void update() override;
};
