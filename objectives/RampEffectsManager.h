#pragma once
// RampEffectsManager: on the car, a different boost effect for each ramp it takes, in turn.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

class RampEffectsManager : public mf::Behaviour {
  MF_COMPONENT(RampEffectsManager, mf::Behaviour)
public:
  mf::List<mf::Ref<mf::SceneObject>> power_particles;

  void onTriggerEnter(mf::Collider& other) override;

  int next() const { return current; }

private:
  int current = 0;  // the effect the next ramp shows
};
