#pragma once
// VehicleController: drives a car on the physics world's raycast vehicle. Put it on the object
// that carries the car's Rigidbody (whose origin is the body's centre), with VehicleWheel objects
// below it. Each physics step it turns the inputs into engine force, brakes and steering, runs the
// wheels' suspension and grip, and keeps the car from tunnelling through static geometry at speed.
//
// Inputs are plain fields. With `useInputAxes` on, throttle, brake and steering are refreshed from
// the input axes "throttle", "brake" and "steering" at the start of every frame (VehicleSystem);
// code that writes them in fixedUpdate overrides them for that frame. The clutch, handbrake,
// cut-gas flag and direction are set by code only. Disabling the component leaves a plain body.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/kits/vehicle/drivetrain.h"

namespace mf {

class Scene;
namespace detail {
class VehicleRig;
}

class VehicleController : public Component {
  MF_COMPONENT(VehicleController, Component)
public:
  // Engine and automatic gearbox.
  List<Vec2> torqueCurve{{1000, 260}, {3000, 360}, {4500, 400}, {6000, 370}, {7000, 320}};  // (rpm, N m)
  float idleRpm = 900;
  float maxRpm = 7000;
  List<float> gearRatios{3.3f, 2.1f, 1.5f, 1.15f, 0.92f, 0.76f};
  float reverseRatio = 3.2f;
  float finalDrive = 3.4f;
  float upshiftRpm = 6000;
  float downshiftRpm = 2800;
  float shiftTime = 0.25f;

  // Brakes and steering.
  float brakeTorque = 2500;       // per wheel at full brake, N m
  float handbrakeTorque = 5000;   // per handbrake wheel
  float handbrakeGrip = 0.5f;     // the handbrake wheels' grip while it is held, so the tail slides
  float coastTorque = 60;         // rolling resistance and engine braking with no pedal, per wheel
  float maxSteerAngle = 32;       // degrees, at a standstill
  float highSpeedSteerAngle = 9;  // degrees, at 200 km/h and above
  float steerSpeed = 3;           // full locks per second

  // Body.
  Vec3 centerOfMass{0, -0.45f, 0};  // where gravity pulls, from the body's origin in its own frame
  float antiRoll = 9000;            // N per metre of compression difference across an axle
  float downforce = 1.2f;           // N per (m/s)^2, while a wheel touches the ground
  float airDrag = 0.35f;            // N per (m/s)^2
  float rightingDelay = 3;          // seconds on its roof, nearly still, before the car rights itself

  bool useInputAxes = true;
  // Braking at a standstill selects reverse, and then the brake pedal drives backwards and the
  // throttle brakes; the throttle at a standstill selects forward again.
  bool autoReverse = true;

  // Inputs.
  float throttle = 0;  // 0..1
  float brake = 0;     // 0..1
  float steering = 0;  // -1 left .. 1 right
  float clutch = 0;    // 0 engaged .. 1 pressed: no drive
  bool handbrake = false;
  bool cutGas = false;  // no engine drive for the next physics step; cleared after that step
  int direction = 1;    // 1 forward, -1 reverse

  VehicleController();
  ~VehicleController() override;

  // The body's speed in km/h: its velocity's length times 3.6.
  float speedKmh() const;
  // Whether wheel `index` (in VehicleWheel order) touched the ground at the last physics step.
  // An index with no wheel throws MissingReference, like any author-set list.
  bool wheelGrounded(int index) const;
  int wheelCount() const;
  int gear() const { return drive_.gear; }  // 1 first gear, -1 reverse
  float engineRpm() const { return drive_.rpm; }
  float steerAngle() const { return steerAngle_; }  // degrees, the steered wheels' current angle
  float upsideDownTime() const { return upsideDown_; }

  // The centre-of-mass frame: its position in the world, and its axes (those of the body).
  Vec3 centerOfMassPosition() const;
  Quat centerOfMassRotation() const;
  Vec3 centerOfMassDirection(const Vec3& local) const { return centerOfMassRotation() * local; }

  // The vehicle the player is driving: the controller enabled last among those still enabled.
  static VehicleController* active(Scene& scene);

protected:
  void onEnable() override;
  void onDisable() override;

private:
  friend class detail::VehicleRig;
  DrivetrainSettings drivetrainSettings() const;

  // Engine state; reset on enable, never copied.
  DrivetrainState drive_;
  float steerAngle_ = 0;
  float upsideDown_ = 0;
  std::unique_ptr<detail::VehicleRig> rig_;
};

}  // namespace mf
