#pragma once
// FlightController: flies the flying car, an arcade hover-jet rather than a simulator. Put it on
// the object that carries the aircraft's Rigidbody (gravity off); the flight model runs inside
// every physics step and sets the body's velocity and spin, so collisions stay Bullet's own.
//
// - Throttle speeds the aircraft up along its nose towards `maxSpeed` (`boostSpeed` while the
//   boost is held), the brake slows it and then backs it off; with neither it coasts down to a
//   hover. A dive adds speed up to `diveSpeed`.
// - Below `hoverSpeed` it hovers: pitch lifts it straight up or lets it down, level, so it takes
//   off from the road vertically and lands on a pad. Above, pitch tilts the nose and the flight
//   path follows it. Nothing stalls: slow flight simply becomes hover.
// - Roll banks it, and the bank turns it; yaw turns it flat.
// - Released sticks level the wings and the nose on their own.
// - The body flies with continuous collision detection, so a fast dive stops at a roof instead of
//   passing through it.
//
// Inputs are plain fields (FlightPlayerController writes them from the input axes). Disabling the
// component leaves a plain body: that is how a landing zone takes the controls away.
#include <memory>

#include "engine/core/component.h"

namespace mf {

class World;
class Scene;
namespace detail {
class FlightRig;
}

class FlightController : public Component {
  MF_COMPONENT(FlightController, Component)
public:
  // Speeds, m/s.
  float maxSpeed = 60;      // with full throttle
  float boostSpeed = 85;    // with the boost held
  float diveSpeed = 95;     // the most a dive reaches
  float reverseSpeed = 8;
  float hoverSpeed = 14;    // below it pitch lifts instead of tilting
  float climbSpeed = 10;    // vertical speed at full pitch in a hover
  // Accelerations, m/s^2.
  float acceleration = 16;
  float boostAcceleration = 30;
  float brakeDeceleration = 24;
  float coastDeceleration = 3;
  float diveAcceleration = 9;  // gained along the nose per unit of its downward slope
  // Attitude, degrees and degrees per second.
  float pitchRate = 60;
  float maxPitch = 70;
  float maxBank = 55;
  float bankResponse = 3;    // per second: how quickly the bank follows the stick
  float bankTurnRate = 55;   // heading change at full bank
  float yawRate = 45;
  float levelRate = 1.5f;    // per second: how quickly a released stick levels the nose
  float grip = 5;            // per second: how quickly the flight path follows the nose

  // Inputs.
  float throttle = 0;  // 0..1
  float brake = 0;     // 0..1
  float pitch = 0;     // -1 nose down / descend .. 1 nose up / climb
  float roll = 0;      // -1 left .. 1 right
  float yaw = 0;       // -1 left .. 1 right
  bool boost = false;

  FlightController();
  ~FlightController() override;

  // The body's speed in km/h.
  float speedKmh() const;
  // The aircraft the player flies: the controller enabled last among those still enabled.
  static FlightController* active(Scene& scene);

protected:
  void onEnable() override;
  void onDisable() override;

private:
  std::unique_ptr<detail::FlightRig> rig_;
};

namespace flight {
// Registers the kit's types by name, for scene files.
void install(World& world);
}  // namespace flight

}  // namespace mf
