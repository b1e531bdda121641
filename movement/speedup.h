#pragma once
// speedup: the simple twin of the car's nitro control for bodies without the vehicle kit. It
// drives its own rigid body straight along its forward axis at Speed plus an eased extra speed,
// and answers the same nitro and brake buttons.
#include "engine/core/behaviour.h"

class speedup : public mf::Behaviour {
  MF_COMPONENT(speedup, mf::Behaviour)
public:
  float MoveSpeed = 10;        // eased extra speed
  float SpeedMax = 60;         // target of SpeedUpp
  float Speed = 50;            // base speed, and the target of the per-step easing
  int boostspeed = 0;          // counts frames held, and scales SpeedUpp
  bool boost = false;          // boost button held
  bool brake = false;          // brake button held
  float DampingVelocity = 5;   // per second: how fast the velocity follows its target

  void Spdup();
  void Spdup1();
  void Spddown();
  void Spddown1();
  void SpeedUpp(float delta);

  void update() override;
  void fixedUpdate() override;
};
