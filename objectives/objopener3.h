#pragma once
// objopener3: readies the buildings near the player to be blown apart. Every 3 s it initialises
// the destructible component of each building within 100 of the active body, so the pieces of a
// far building are never cut.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

class objopener3 : public mf::Behaviour {
  MF_COMPONENT(objopener3, mf::Behaviour)
public:
  static constexpr float kRange = 100.0f;
  static constexpr float kFirstCheck = 1.0f;
  static constexpr float kInterval = 3.0f;

  mf::Ref<mf::SceneObject> player;  // refreshed from the level manager at every check
  mf::List<mf::Ref<mf::SceneObject>> buildings;

  void buildingz();
  float lastDistance() const { return dist; }

  void start() override;

private:
  float dist = 0.0f;
};
