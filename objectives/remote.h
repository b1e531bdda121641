#pragma once
// remote: a goal that ends the mission when reached. The player is pinned at once and the end
// point is asked for; a second later the goal is removed and the end point asked for again.
#include "engine/core/behaviour.h"

class remote : public mf::Behaviour {
  MF_COMPONENT(remote, mf::Behaviour)
public:
  static constexpr float kFinishDelay = 1.0f;

  void fnish();

  void onTriggerEnter(mf::Collider& other) override;
};
