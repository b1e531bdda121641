#pragma once
// EnemyOnDead: an enemy aircraft's or sentry's death hook. Its death reports a kill worth `score`
// to the flight game's score keeper.
#include "combat/FlightOnDead.h"

class GameManager;

class EnemyOnDead : public FlightOnDead {
  MF_COMPONENT(EnemyOnDead, FlightOnDead)
public:
  int score = 100;
  mf::Ref<GameManager> manager;  // empty: the scene's first GameManager

  void OnDead(mf::Ref<mf::SceneObject> killer) override;
};
