#pragma once
// Spawner: keeps a population topped up. Each frame it counts the active objects that carry its
// template's tag; while there are fewer than `enemyCount`, it drops a copy every `timeSpawnMax`
// frames, 20 above a random point of the square of half-width `radiun` around it. The spawner
// itself is an invisible marker.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class Spawner : public mf::Behaviour {
  MF_COMPONENT(Spawner, mf::Behaviour)
public:
  static constexpr int kDefaultInterval = 10;  // frames, when timeSpawnMax is 0 or less
  static constexpr float kDropHeight = 20.0f;

  mf::Ref<mf::SceneObject> Objectman;
  float timeSpawn = 0.0f;  // frames since the last spawn
  int timeSpawnMax = 0;
  float enemyCount = 0.0f;
  int radiun = 0;

  void start() override;
  void update() override;
};
