#pragma once
// The car's engine and automatic gearbox, free of any physics: from the pedals, the clutch and the
// speed of the driven wheels to the force those wheels push the road with.
#include "engine/core/list.h"
#include "engine/core/math.h"

namespace mf {

struct DrivetrainSettings {
  const List<Vec2>* torqueCurve = nullptr;  // (rpm, newton metres), rising rpm
  float idleRpm = 900;
  float maxRpm = 7000;
  const List<float>* gearRatios = nullptr;  // forward gears, first gear first
  float reverseRatio = 3.2f;
  float finalDrive = 3.4f;
  float upshiftRpm = 6000;
  float downshiftRpm = 2800;
  float shiftTime = 0.25f;  // seconds without drive while the gearbox changes gear
  float efficiency = 0.85f;
};

struct DrivetrainState {
  int gear = 1;  // 1 is first gear, -1 reverse
  float rpm = 0;
  float shiftTimer = 0;
};

struct DrivetrainInput {
  float pedal = 0;         // 0..1, the pedal that drives in the current direction
  float clutch = 0;        // 0 engaged .. 1 fully pressed, no drive
  bool cutGas = false;     // no drive this step
  int direction = 1;       // 1 forward, -1 reverse
  float wheelSpeed = 0;    // the driven wheels' speed along the car's forward axis, m/s
  float wheelRadius = 0.35f;
};

// The engine's torque at `rpm`: linear between the curve's points, held flat beyond its ends;
// 0 for an empty curve.
float torqueAt(const List<Vec2>& curve, float rpm);

// One step of `dt` seconds: picks the gear, turns the engine and returns the drive force at the
// road in newtons, signed along the car's forward axis.
float driveForce(const DrivetrainSettings& s, DrivetrainState& state, const DrivetrainInput& in, float dt);

}  // namespace mf
