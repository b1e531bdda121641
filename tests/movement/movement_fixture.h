#pragma once
// The vehicle test world plus sound and animation, with the player's car rigged the way the
// gameplay scene rigs it: a nitro flame below the car, the nitro sound's emitter, the chase
// camera, and `aircontrol` on a control object of its own.
#include "../engine/kits/vehicle/vehicle_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/kits/vehicle/chase_camera.h"
#include "movement/aircontrol.h"

namespace mf::test {

struct CarRig {
  Car car;
  aircontrol* control = nullptr;
  SceneObject* flame = nullptr;
  AudioSource* sound = nullptr;
  ChaseCamera* camera = nullptr;
};

class MovementTest : public VehicleTest {
protected:
  MovementTest();
  ~MovementTest() override;
  // A fresh world with the engine systems that the car's rig uses.
  void reset();

  // The car, its rig and `aircontrol`. With `inputAxes` off, tests write the kit's inputs.
  CarRig rig(Vec3 at, bool inputAxes = false);
  // Runs `fn` in a fixed step after aircontrol's own, to see what it left for the physics step.
  void afterControl(std::function<void()> fn);
  // Gives the car a velocity along +Z that the kit reports as `kmh` (exactly, where a float
  // speed gives it, otherwise just below); returns the reported speed.
  static float setSpeedKmh(const Car& car, float kmh);
};

}  // namespace mf::test
