#pragma once
// aircontrol: what the game lays over the vehicle kit on the player's car. The nitro button pushes
// the car along its own axis, plays the nitro sound, lights the flame and pulls the chase camera
// back; the brake button drags the car's velocity down and works the clutch; and while boosting,
// a long jump with all four wheels in the air stops the car's spin once and tips its nose a
// little each step, so boosted jumps land on the wheels.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace mf {
class SceneObject;
}

class aircontrol : public mf::Behaviour {
  MF_COMPONENT(aircontrol, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> nossound;  // carries the nitro sound's emitter
  float MoveSpeed = 10;               // eased speed value; nothing else reads it
  float SpeedMax = 50;                // target of SpeedUpp
  float Speed = 5;                    // target of the per-step easing of MoveSpeed
  bool boost = false;                 // nitro engaged
  bool brake = false;                 // brake button held
  float DampingVelocity = 5;          // per second: how fast the brake pulls the velocity down
  mf::Ref<mf::SceneObject> Car;       // the rigid body and the VehicleController
  mf::Ref<mf::SceneObject> carnitro;  // the flame: Car's child tagged "nitroparticle"
  float cameradistance = 0;           // the chase distance when nitro was pressed
  bool enablezoom = false;            // zooming out
  bool disablezoom = false;           // zooming in
  float temp = 0;                     // the chase distance while zooming
  bool gasin = false;                 // full throttle while boosting
  float boostamount = 25;             // nitro acceleration, m/s^2; 0 above 200 km/h
  bool breakin = false;               // releases the clutch that the brake pressed
  int tiresOnGround = 0;              // the wheels NOT touching the ground, despite the name
  mf::Ref<mf::SceneObject> down;      // kept for scenes that set it; no step reads it
  float airtime = 0;                  // seconds with all four wheels off the ground
  bool airactive = false;             // arms the one-time spin stop of the next boosted flight

  static mf::Ref<aircontrol> ins;  // the controller created last

  void Spdup();
  void Spdup1();
  void Spdup2();
  void Spddown();
  void Spddown1();
  void SpeedUpp(float delta);

  mf::Routine Waitforsec();
  mf::Routine waitforsecbreak();

  void awake() override;
  void update() override;
  void fixedUpdate() override;
};
