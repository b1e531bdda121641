#include "app/runner/drive_to.h"

#include <algorithm>
#include <cmath>

namespace mf::app {
namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kFullLockAngle = 25;   // degrees off the nose that take full steering
constexpr float kTurningRadius = 6.5f;  // a little wider than a car's circle at full lock
constexpr float kCruiseKmh = 60;
constexpr float kCorneringKmh = 20;     // with the target well off the nose
constexpr float kApproachDecel = 2.5f;  // m/s^2: how hard the approach plans to slow down
constexpr float kCrawl = 1.6f;         // m/s: slow enough to roll to a stop in about 2 m

}  // namespace

float groundDistance(const Vec3& a, const Vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

Pedals driveToward(const CarView& car, const Vec3& target, float radius) {
  Pedals p;
  const float dx = target.x - car.position.x, dz = target.z - car.position.z;
  const float distance = std::hypot(dx, dz);
  if (distance <= radius) {
    // There: brake gently down to a crawl, then take the feet off and let the car roll to a
    // stop. Braking nearer a standstill would make the car select reverse and back away.
    if (car.forwardSpeed > kCrawl) p.brake = 0.4f;
    else if (car.forwardSpeed < -kCrawl) p.throttle = 0.4f;
    else p.arrived = true;
    return p;
  }

  // Where the target lies, seen from the driver's seat.
  const float side = dx * car.right.x + dz * car.right.z;
  const float ahead = dx * car.forward.x + dz * car.forward.z;
  const float angle = std::atan2(side, ahead) * kRadToDeg;
  p.steering = std::clamp(angle / kFullLockAngle, -1.0f, 1.0f);
  // A target inside the circle that full lock drives cannot be reached by turning: go straight
  // until it falls outside.
  const float centreSide = side >= 0 ? kTurningRadius : -kTurningRadius;
  if (std::hypot(side - centreSide, ahead) < kTurningRadius) p.steering = 0;

  // The speed from which the car can still stop at the edge of the radius, capped in turns.
  const float room = std::max(distance - 0.5f * radius, 0.0f);
  float wanted = std::sqrt(2 * kApproachDecel * room) * 3.6f;
  wanted = std::min(wanted, std::fabs(angle) > 30 ? kCorneringKmh : kCruiseKmh);
  wanted = std::max(wanted, 8.0f);
  if (car.forwardSpeed < -0.5f) {
    p.brake = 0;
    p.throttle = 1;  // rolling backwards: the throttle stops it and selects forward
  } else if (car.speedKmh < wanted) {
    p.throttle = std::clamp((wanted - car.speedKmh) / 10.0f, 0.3f, 1.0f);
  } else if (car.speedKmh > wanted + 5) {
    p.brake = std::clamp((car.speedKmh - wanted) / 20.0f, 0.2f, 1.0f);
  }
  return p;
}

}  // namespace mf::app
