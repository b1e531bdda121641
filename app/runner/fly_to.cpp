#include "app/runner/fly_to.h"

#include <algorithm>
#include <cmath>

#include "app/runner/runner.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/flight/flight_controller.h"
#include "engine/kits/flight/player_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/codec.h"
#include "engine/ui/ui_system.h"

namespace mf::app {
namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kCruise = 45;        // m/s on the way
constexpr float kTurning = 6;        // m/s while the point is well off the nose
constexpr float kApproachDecel = 6;  // m/s^2: how hard the approach plans to slow down
constexpr float kOverhead = 6;       // m: near enough to creep over the point
constexpr float kPlaced = 0.5f;      // m: over the point, to let down onto it
constexpr float kHover = 0.8f;       // m/s: slow enough to count as hovering
constexpr float kStandoff = 25;      // m off a target in a fight, on the ground plane
constexpr float kAbove = 5;          // m above a target on a roof, at least
constexpr float kBelow = 3;          // m below a target in the air
constexpr float kClearance = 34;     // m: a fighting hover clears every rooftop of the city

float clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }

// The nose's angle off the point, in degrees on the ground plane; > 0: the point is to the right.
float angleTo(const AircraftView& p, const Vec3& to) {
  const Vec3 flat = Vec3{p.forward.x, 0, p.forward.z}.normalized();
  const float ahead = to.x * flat.x + to.z * flat.z;
  const float side = to.x * flat.z - to.z * flat.x;
  return std::hypot(to.x, to.z) > kPlaced ? std::atan2(side, ahead) * kRadToDeg : 0.0f;
}

float forwardSpeedOf(const AircraftView& p) {
  return dot(p.velocity, Vec3{p.forward.x, 0, p.forward.z}.normalized());
}

// Turns the nose by `angle` degrees, flat and with a little bank.
void turn(Sticks& s, float angle) {
  s.yaw = clamp1(angle / 25);
  s.roll = clamp1(angle / 60) * 0.5f;
}

// Climbs (or sinks) by `rise` metres: in a hover the stick is lift; at speed it tilts the nose, and
// the climb follows.
void climb(Sticks& s, const AircraftView& p, float rise) {
  s.pitch = clamp1(0.25f * rise - 0.25f * p.velocity.y);
  // The last few centimetres: enough stick to pass the controls' dead zone.
  if (std::fabs(rise) > 0.05f && std::fabs(s.pitch) < 0.1f) s.pitch = rise > 0 ? 0.1f : -0.1f;
  if (std::fabs(rise) > 0.5f && forwardSpeedOf(p) > 10) s.pitch = clamp1(0.04f * rise - 0.08f * p.velocity.y);
}

// Brings the speed along the nose to `wanted` m/s (below 0: backing away).
void pace(Sticks& s, const AircraftView& p, float wanted) {
  const float gap = wanted - forwardSpeedOf(p);
  if (gap > 0.3f) s.throttle = std::clamp(gap / 5, 0.15f, 1.0f);
  else if (gap < -0.3f) s.brake = std::clamp(-gap / 8, 0.1f, 1.0f);
}

}  // namespace

AircraftView viewOf(const FlightController& plane) {
  const Transform& t = plane.transform();
  const Rigidbody* body = plane.object().getComponent<Rigidbody>();
  return {t.position(), t.forward(), body ? body->velocity : Vec3::zero()};
}

void holdSticks(ui::Input& input, const Sticks& s) {
  input.setAxisOverride("throttle", s.throttle);
  input.setAxisOverride("brake", s.brake);
  input.setAxisOverride(std::string(kPitchAxis), s.pitch);
  input.setAxisOverride(std::string(kRollAxis), s.roll);
  input.setAxisOverride(std::string(kYawAxis), s.yaw);
}

void letGoSticks(ui::Input& input) {
  for (std::string_view axis : {std::string_view("throttle"), std::string_view("brake"), kPitchAxis, kRollAxis, kYawAxis})
    input.clearAxisOverride(axis);
}

Sticks FlightPilot::step(const AircraftView& p, const Vec3& target, float radius) const {
  Sticks s;
  const Vec3 to = target - p.position;
  const float across = std::hypot(to.x, to.z);
  // Settled: at the point's height, or let down onto whatever holds the car above it.
  const bool settled = std::fabs(to.y) < 0.1f || (to.y < 0 && std::fabs(p.velocity.y) < 0.05f);
  if (to.length() <= radius && p.velocity.length() < kHover && settled) return s.arrived = true, s;

  const float angle = angleTo(p, to);
  turn(s, angle);

  // Height: over the rooftops on the way, down (or up) to the point once above it.
  const bool near = across <= kOverhead;
  const bool placed = across <= std::max(kPlaced, radius * 0.4f);
  const float wantedY = placed ? target.y : std::max({cruiseAltitude, target.y, near ? p.position.y : p.position.y - 1});
  climb(s, p, wantedY - p.position.y);

  // Speed: none until high enough, then what still stops at the point; over it, a creep to
  // put the car right above it.
  float wanted = std::sqrt(2 * kApproachDecel * std::max(across - kPlaced, 0.0f));
  wanted = std::min(wanted, std::fabs(angle) > 30 ? (near ? 0.0f : kTurning) : kCruise);
  if (near) wanted = std::min(wanted, placed ? 0.0f : 0.8f * across);
  if (!near && p.position.y < wantedY - 4) wanted = 0;
  pace(s, p, wanted);
  return s;
}

Sticks FlightPilot::engage(const AircraftView& p, const Vec3& target, bool& facing) const {
  Sticks s;
  const Vec3 to = target - p.position;
  const float across = std::hypot(to.x, to.z);
  const float angle = angleTo(p, to);
  turn(s, angle);
  // An aircraft is fought from a little below it, so the chase view shows it over the car's nose;
  // a roof from above by about 0.4 of the distance off and over every rooftop, so the guns look
  // down on it over the roofs around it and the view shows it under the nose, not behind the car.
  // The lower the target, the farther off, so the guns never look down steeper than about 30°.
  const float height = target.y > kClearance
                           ? std::max(target.y - kBelow, kClearance)
                           : std::max(target.y + std::clamp(0.4f * across + 1, kAbove, 17.0f), kClearance);
  const float standoff = std::max(kStandoff, 1.6f * (height - target.y));
  const float rise = height - p.position.y;
  climb(s, p, rise);
  // Slow enough to stay a hover, in to the standoff and back out from nearer; no creeping
  // forward while the nose still swings round.
  float wanted = std::clamp(0.5f * (across - standoff), -6.0f, 8.0f);
  if (std::fabs(angle) > 30) wanted = std::min(wanted, 0.0f);
  pace(s, p, wanted);
  facing = std::fabs(angle) <= 10 && std::fabs(rise) < 6;
  return s;
}

bool flyTo(Runner& runner, const Command& c, std::string& failure) {
  ui::UiSystem* ui = ui::UiSystem::of(runner.world());
  if (!ui) return failure = "expected a UI, found none", false;
  ui::Input& input = ui->inputState();
  auto letGo = [&] { letGoSticks(input); };
  const std::string& path = c.args[0];
  FlightPilot pilot;
  Ref<SceneObject> flown;  // the car being flown, once there is one
  for (double time = 0;; time += runner.dt()) {
    Scene& scene = runner.world().scene();
    SceneObject* target = scene.findByPath(path);
    if (!target) return letGo(), failure = "expected an object at " + path + ", found none", false;
    FlightController* plane = FlightController::active(scene);
    if (!plane) {
      // A landing zone takes the controls away once the car is inside it: that car is held there.
      const SceneObject* last = flown.get();
      if (!last) return letGo(), failure = "expected an active flying car to fly to " + path + ", found none", false;
      const float away = (target->transform().position() - last->transform().position()).length();
      if (away <= c.radius) return letGo(), true;
      letGo();
      failure = "expected " + last->path() + " to keep its flight controls until within " + reflect::formatFloat(c.radius) +
                " m of " + path + ", found them taken " + reflect::formatFloat(std::round(away * 10) / 10) + " m away";
      return false;
    }
    flown = Ref<SceneObject>(plane->object());
    const AircraftView view = viewOf(*plane);
    const Vec3 goal = target->transform().position();
    const Sticks s = pilot.step(view, goal, c.radius);
    if (s.arrived) return letGo(), true;
    if (time >= c.timeout) {
      letGo();
      failure = "expected " + plane->object().path() + " within " + reflect::formatFloat(c.radius) + " m of " + path +
                " within " + reflect::formatFloat(static_cast<float>(c.timeout)) + " s, found it " +
                reflect::formatFloat(std::round((goal - view.position).length() * 10) / 10) + " m away";
      return false;
    }
    holdSticks(input, s);
    runner.step();
  }
}

}  // namespace mf::app
