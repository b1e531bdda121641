#pragma once
// touchcontrols: shows the on-screen sticks and pedals of the play-time controls once the player
// has touched the screen, or from the start when the stored setting "touchcontrols" is 1. A
// keyboard or gamepad player never sees them over the view.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

class touchcontrols : public mf::Behaviour {
  MF_COMPONENT(touchcontrols, mf::Behaviour)
public:
  mf::List<mf::Ref<mf::SceneObject>> sticks;

  // Whether the sticks should show now.
  bool wanted() const;
  void update() override;

protected:
  void start() override;
};
