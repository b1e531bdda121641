#pragma once
// objopener2: switches the town traffic on near the player and off far away. Every 3 s, for each
// car: within 80 of its route object it is activated and its path follower resumed (unless it is
// waiting to come back after being destroyed); further than 120 from the car itself it is
// deactivated and its follower paused. Between the two, nothing changes.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

class objopener2 : public mf::Behaviour {
  MF_COMPONENT(objopener2, mf::Behaviour)
public:
  static constexpr float kActivate = 80.0f;
  static constexpr float kDeactivate = 120.0f;
  static constexpr float kFirstCheck = 2.0f;
  static constexpr float kInterval = 3.0f;

  mf::Ref<mf::SceneObject> player;  // refreshed from the level manager at every check
  mf::List<mf::Ref<mf::SceneObject>> cars;
  mf::List<mf::Ref<mf::SceneObject>> paths;

  void trafficchecker();
  float lastDistance() const { return dist; }

  void start() override;

private:
  float dist = 0.0f;
};
