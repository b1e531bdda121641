#pragma once
// objstopass: links a patrolling enemy to the game manager object, where its sentry finds the
// player's bodies.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class objstopass : public mf::Behaviour {
  MF_COMPONENT(objstopass, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> manager;

protected:
  void awake() override;
};
