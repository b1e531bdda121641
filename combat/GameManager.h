#pragma once
// GameManager: the flight game's score keeper. The flight kit's death handlers report kills to it
// and end the game through it.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class GameManager : public mf::Behaviour {
  MF_COMPONENT(GameManager, mf::Behaviour)
public:
  int Score = 0;
  int Killed = 0;

  void AddScore(int score);
  // Switches the flight kit's HUD, when the scene has one, to its game-over mode (1).
  void GameOver();

  void start() override;

  // `set` when it names a live GameManager, otherwise the scene's first one; null when it has none.
  static GameManager* resolve(const mf::Ref<GameManager>& set, mf::Scene& scene);
};
