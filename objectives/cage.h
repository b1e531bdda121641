#pragma once
// cage: prisoners held in a cage. Reaching it opens the cage (`c` disappears); 2 s later the
// bodies step out of play, and a second after that the mission is won at once.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class cage : public mf::Behaviour {
  MF_COMPONENT(cage, mf::Behaviour)
public:
  static constexpr float kCloseDelay = 2.0f;
  static constexpr float kSuccessDelay = 1.0f;

  mf::Ref<mf::SceneObject> c;  // the cage itself, hidden when it is reached

  void ClosePlayer();
  void levelCompeleted();

  void onTriggerEnter(mf::Collider& other) override;
};
