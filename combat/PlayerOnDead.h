#pragma once
// PlayerOnDead: the flying car's death hook. When the player's aircraft goes down it ends the
// flight game, so the flight HUD swaps its instruments for the game-over display; the mission
// itself fails through the damage behaviour's player sequence that follows.
#include "combat/FlightOnDead.h"

class GameManager;

class PlayerOnDead : public FlightOnDead {
  MF_COMPONENT(PlayerOnDead, FlightOnDead)
public:
  mf::Ref<GameManager> manager;  // empty: the scene's first GameManager

  void OnDead(mf::Ref<mf::SceneObject> killer) override;
};
