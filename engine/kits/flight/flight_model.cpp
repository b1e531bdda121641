/*
 * Computes one step of arcade flight without touching the physics engine. flightStep splits the
 * rotation into heading, pitch and bank, works out a new speed along the nose, then a new
 * attitude, and recombines them into a velocity and a spin. The hover share links the two halves:
 * it is taken from the new speed and trades nose steering for vertical lift.
 */
#include "engine/kits/flight/flight_model.h"

#include <algorithm>
#include <cmath>

#include "engine/kits/flight/flight_controller.h"

namespace mf {

namespace {

constexpr float kDeadZone = 0.05f;

float approach(float value, float target, float step) {
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

// The rotation vector (axis times angle, radians) that turns `from` into `to`.
Vec3 rotationBetween(const Quat& from, const Quat& to) {
  Quat d = (to * from.conjugate()).normalized();
  // A quaternion and its negative are the same rotation; keeping w positive picks the turn of at
  // most 180 degrees.
  if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
  const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (s < 1e-7f) return Vec3::zero();
  // s is the sine of half the angle: a quarter turn has s and w both 0.707, giving pi/2.
  const float angle = 2.0f * std::atan2(s, d.w);
  return Vec3{d.x, d.y, d.z} * (angle / s);
}

}  // namespace

Attitude attitudeOf(const Quat& q) {
  const Vec3 f = q * Vec3::forward();
  const Vec3 r = q * Vec3::right();
  const Vec3 u = q * Vec3::up();
  Attitude a;
  // Rounding can push f.y just past 1, where asin would return NaN.
  a.pitch = std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRadToDeg;
  a.heading = std::atan2(f.x, f.z) * kRadToDeg;
  a.bank = std::atan2(-r.y, u.y) * kRadToDeg;
  return a;
}

Quat rotationOf(const Attitude& a) {
  // Bank is applied first, then pitch, then heading, matching how attitudeOf reads them. Positive
  // turns about right and forward put the nose and the right wing the other way, hence the minus
  // signs.
  return Quat::angleAxis(a.heading, Vec3::up()) * Quat::angleAxis(-a.pitch, Vec3::right()) *
         Quat::angleAxis(-a.bank, Vec3::forward());
}

FlightCommand flightStep(const FlightController& c, const FlightState& s, float dt) {
  const float throttle = std::clamp(c.throttle, 0.0f, 1.0f);
  const float brake = std::clamp(c.brake, 0.0f, 1.0f);
  const float pitch = std::clamp(c.pitch, -1.0f, 1.0f);
  const float roll = std::clamp(c.roll, -1.0f, 1.0f);
  const float yaw = std::clamp(c.yaw, -1.0f, 1.0f);
  const Attitude now = attitudeOf(s.rotation);
  const Vec3 nose = s.rotation * Vec3::forward();

  // Speed along the nose.
  float speed = dot(s.velocity, nose);
  const float slope = std::sin(now.pitch * kDegToRad);  // < 0 nose down
  const float cruise = c.boost ? c.boostSpeed : c.maxSpeed;
  // The limit rises with the steepness of the dive: 30 degrees nose down has slope -0.5, so 60
  // cruise and 95 dive allow 77.5.
  const float limit = slope < 0 ? cruise + (std::max(c.diveSpeed, cruise) - cruise) * -slope : cruise;
  // Skipped above cruise, or the min would cut speed gained in a dive at once.
  if (throttle > kDeadZone && speed < cruise)
    speed = std::min(speed + throttle * (c.boost ? c.boostAcceleration : c.acceleration) * dt, cruise);
  if (brake > kDeadZone) speed = std::max(speed - brake * c.brakeDeceleration * dt, -c.reverseSpeed);
  if (throttle <= kDeadZone && brake <= kDeadZone) speed = approach(speed, 0.0f, c.coastDeceleration * dt);
  if (speed > 0 && slope < 0) speed += -slope * c.diveAcceleration * dt;
  // Excess speed bleeds off instead of snapping: after a boost at 85, a 0.02 s step removes 0.48.
  if (speed > limit) speed = std::max(limit, speed - c.brakeDeceleration * dt);

  // Hover below hoverSpeed: pitch becomes lift and the nose stays level.
  const float hover = c.hoverSpeed > 0 ? std::clamp(1.0f - std::fabs(speed) / c.hoverSpeed, 0.0f, 1.0f) : 0.0f;
  const float steer = std::fabs(pitch) > kDeadZone ? pitch * (1.0f - hover) : 0.0f;

  Attitude next = now;
  next.pitch += (steer * c.pitchRate - now.pitch * c.levelRate * (1.0f - std::fabs(steer))) * dt;
  next.pitch = std::clamp(next.pitch, -c.maxPitch, c.maxPitch);
  const float bankTarget = std::fabs(roll) > kDeadZone ? roll * c.maxBank : 0.0f;
  // The cap at 1 keeps a long step from swinging past the target bank.
  next.bank += (bankTarget - now.bank) * std::min(c.bankResponse * dt, 1.0f);
  const float bankShare = c.maxBank > 0 ? std::clamp(now.bank / c.maxBank, -1.0f, 1.0f) : 0.0f;
  next.heading += (yaw * c.yawRate + bankShare * c.bankTurnRate) * dt;
  const Quat turned = rotationOf(next);

  // The flight path turns with the nose; what the body carries across it (a knock, a slide out
  // of a turn) fades at `grip`, towards the hover's lift.
  const float lift = std::fabs(pitch) > kDeadZone ? pitch * c.climbSpeed * hover : 0.0f;
  const Vec3 across = s.velocity - nose * dot(s.velocity, nose);
  // The exponential makes the fade independent of step length: grip 5 over 0.02 s removes about
  // 9.5 percent.
  const float follow = 1.0f - std::exp(-c.grip * dt);
  FlightCommand out;
  out.velocity = turned * Vec3::forward() * speed + across + (Vec3::up() * lift - across) * follow;
  // The spin that completes the turn in exactly one step of dt.
  out.angularVelocity = dt > 0 ? rotationBetween(s.rotation, turned) / dt : Vec3::zero();
  return out;
}

}  // namespace mf
