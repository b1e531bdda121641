#include "app/runner/drive_to.h"

#include <algorithm>
#include <cmath>

#include "app/runner/runner.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/vehicle/vehicle_controller.h"
#include "engine/kits/vehicle/vehicle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/codec.h"
#include "engine/ui/ui_system.h"

namespace mf::app {
namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kFullLockRadius = 5;   // m: a car's circle at full lock, slowly
constexpr float kTightestArc = 6.5f;   // m: the tightest arc followed, with room to spare
constexpr float kTurnRoom = 3;         // m: how far outside the full-lock circle a turn starts
constexpr float kCruiseKmh = 60;
constexpr float kCorneringKmh = 20;    // with the target well off the nose
constexpr float kCreepKmh = 8;
constexpr float kApproachDecel = 2.5f;  // m/s^2: how hard the approach plans to slow down
constexpr float kCrawl = 1.6f;          // m/s: slow enough to roll to a stop in about 2 m

}  // namespace

float groundDistance(const Vec3& a, const Vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

Pedals Driver::step(const CarView& car, const Vec3& target, float radius) {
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
  const float toward = side >= 0 ? 1.0f : -1.0f;
  // The arc that leaves along the car's heading and runs into the target; following it, the arc
  // stays the same, so the wheel can stay still.
  const float arc = distance * distance / (2 * std::max(std::fabs(side), 1e-3f));
  const bool followable = ahead >= 0 && arc >= kTightestArc;
  // How far the target lies outside the circle of a full-lock turn toward it.
  const float outside = std::hypot(side - toward * kTightestArc, ahead) - kTightestArc;

  switch (mode_) {
    case Mode::Follow:
      // A little slack before giving up the arc, so the wheel does not flicker at the limit.
      if (ahead < 0 || arc < 0.8f * kTightestArc) mode_ = outside > kTurnRoom ? Mode::Turn : Mode::MakeRoom;
      break;
    case Mode::MakeRoom:
      if (followable) mode_ = Mode::Follow;
      else if (outside > kTurnRoom) mode_ = Mode::Turn;
      break;
    case Mode::Turn:
      if (followable) mode_ = Mode::Follow;
      break;
  }
  if (mode_ != Mode::Turn) turn_ = toward;  // a turn keeps its side until it is done
  if (mode_ == Mode::Follow) p.steering = toward * std::min(kFullLockRadius / arc, 1.0f);
  else if (mode_ == Mode::Turn) p.steering = turn_;

  // The speed from which the car can still stop at the edge of the radius, capped in turns.
  const float room = std::max(distance - 0.5f * radius, 0.0f);
  float wanted = std::sqrt(2 * kApproachDecel * room) * 3.6f;
  wanted = std::min(wanted, mode_ != Mode::Follow || std::fabs(angle) > 30 ? kCorneringKmh : kCruiseKmh);
  wanted = std::max(wanted, kCreepKmh);
  if (car.forwardSpeed < -0.5f) {
    p.throttle = 1;  // rolling backwards: the throttle stops it and selects forward
  } else if (car.speedKmh < wanted) {
    p.throttle = std::clamp((wanted - car.speedKmh) / 10.0f, 0.3f, 1.0f);
  } else if (car.speedKmh > wanted + 5) {
    p.brake = std::clamp((car.speedKmh - wanted) / 20.0f, 0.2f, 1.0f);
  }
  return p;
}

bool driveTo(Runner& runner, const Command& c, std::string& failure) {
  ui::UiSystem* ui = ui::UiSystem::of(runner.world());
  if (!ui) return failure = "expected a UI, found none", false;
  ui::Input& input = ui->inputState();
  auto letGo = [&] {
    for (std::string_view axis : {kThrottleAxis, kBrakeAxis, kSteeringAxis}) input.clearAxisOverride(axis);
  };
  const std::string& path = c.args[0];
  Driver driver;
  for (double driven = 0;; driven += runner.dt()) {
    Scene& scene = runner.world().scene();
    SceneObject* target = scene.findByPath(path);
    if (!target) return letGo(), failure = "expected an object at " + path + ", found none", false;
    VehicleController* car = VehicleController::active(scene);
    if (!car) return letGo(), failure = "expected an active vehicle to drive to " + path + ", found none", false;
    const Transform& t = car->transform();
    const Rigidbody* body = car->object().getComponent<Rigidbody>();
    CarView view{t.position(), t.forward(), t.right(), car->speedKmh(), body ? dot(body->velocity, t.forward()) : 0.0f};
    const Vec3 goal = target->transform().position();
    Pedals p = driver.step(view, goal, c.radius);
    if (p.arrived) return letGo(), true;
    if (driven >= c.timeout) {
      letGo();
      failure = "expected " + car->object().path() + " within " + reflect::formatFloat(c.radius) + " m of " + path +
                " within " + reflect::formatFloat(static_cast<float>(c.timeout)) + " s, found it " +
                reflect::formatFloat(std::round(groundDistance(view.position, goal) * 10) / 10) + " m away";
      return false;
    }
    input.setAxisOverride(std::string(kThrottleAxis), p.throttle);
    input.setAxisOverride(std::string(kBrakeAxis), p.brake);
    input.setAxisOverride(std::string(kSteeringAxis), p.steering);
    runner.step();
  }
}

}  // namespace mf::app
