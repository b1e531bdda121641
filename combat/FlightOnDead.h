#pragma once
// FlightOnDead: the death hook that DamageManager calls on an object before it dies. The base does
// nothing; the flight kit's death handlers derive from it to end the flight game or count a kill.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class FlightOnDead : public mf::Behaviour {
  MF_COMPONENT(FlightOnDead, mf::Behaviour)
public:
  virtual void OnDead(mf::Ref<mf::SceneObject> killer);
};
