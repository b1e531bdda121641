#pragma once
// The arcade flight model as one plain function: from the aircraft's attitude, velocity and
// inputs to the velocity and spin it should have after a physics step. FlightController's rig
// hands the result to Bullet, which still resolves every collision.
#include "engine/core/math.h"

namespace mf {

class FlightController;

struct FlightState {
  Quat rotation;
  Vec3 velocity;  // m/s, world
};

struct FlightCommand {
  Vec3 velocity;         // m/s, world
  Vec3 angularVelocity;  // rad/s, world axes
};

// Heading, pitch (nose up positive) and bank (right wing down positive), in degrees, of a rotation
// whose nose is within 90 degrees of level; and the rotation they describe.
struct Attitude {
  float heading = 0, pitch = 0, bank = 0;
};
Attitude attitudeOf(const Quat& rotation);
Quat rotationOf(const Attitude& a);

FlightCommand flightStep(const FlightController& c, const FlightState& s, float dt);

}  // namespace mf
