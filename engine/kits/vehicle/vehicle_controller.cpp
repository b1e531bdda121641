/*
 * Holds a car's settings and lifecycle, while the physics work is left to a VehicleRig that exists
 * only between onEnable and onDisable. Enabling resets the engine state, builds the rig on the
 * scene's physics world and enters the car in the list that active() reads; disabling undoes the
 * last two. The queries work from the body, the object tree and the rig, so most of them also
 * answer while the car is disabled.
 */
#include "engine/kits/vehicle/vehicle_controller.h"

#include <string>

#include "engine/core/missing_reference.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/kits/vehicle/detail/vehicle_rig.h"
#include "engine/core/enabled_list.h"
#include "engine/kits/vehicle/vehicle_wheel.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace mf {

// Settings and inputs are described, but drive_, steerAngle_ and upsideDown_ are left out: they
// are run-time state, readable through methods only.
MF_DESCRIBE(VehicleController) {
  t.field("torqueCurve", &VehicleController::torqueCurve);
  t.field("idleRpm", &VehicleController::idleRpm);
  t.field("maxRpm", &VehicleController::maxRpm);
  t.field("gearRatios", &VehicleController::gearRatios);
  t.field("reverseRatio", &VehicleController::reverseRatio);
  t.field("finalDrive", &VehicleController::finalDrive);
  t.field("upshiftRpm", &VehicleController::upshiftRpm);
  t.field("downshiftRpm", &VehicleController::downshiftRpm);
  t.field("shiftTime", &VehicleController::shiftTime);
  t.field("brakeTorque", &VehicleController::brakeTorque);
  t.field("handbrakeTorque", &VehicleController::handbrakeTorque);
  t.field("handbrakeGrip", &VehicleController::handbrakeGrip);
  t.field("coastTorque", &VehicleController::coastTorque);
  t.field("maxSteerAngle", &VehicleController::maxSteerAngle);
  t.field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle);
  t.field("steerSpeed", &VehicleController::steerSpeed);
  t.field("centerOfMass", &VehicleController::centerOfMass);
  t.field("antiRoll", &VehicleController::antiRoll);
  t.field("downforce", &VehicleController::downforce);
  t.field("airDrag", &VehicleController::airDrag);
  t.field("rightingDelay", &VehicleController::rightingDelay);
  t.field("useInputAxes", &VehicleController::useInputAxes);
  t.field("autoReverse", &VehicleController::autoReverse);
  t.field("throttle", &VehicleController::throttle);
  t.field("brake", &VehicleController::brake);
  t.field("steering", &VehicleController::steering);
  t.field("clutch", &VehicleController::clutch);
  t.field("handbrake", &VehicleController::handbrake);
  t.field("cutGas", &VehicleController::cutGas);
  t.field("direction", &VehicleController::direction);
  t.method("speedKmh", &VehicleController::speedKmh);
  t.method("wheelGrounded", &VehicleController::wheelGrounded);
  t.method("wheelCount", &VehicleController::wheelCount);
  t.method("gear", &VehicleController::gear);
  t.method("engineRpm", &VehicleController::engineRpm);
}

// Both are defaulted here and not in the header, because destroying the unique_ptr needs the full
// VehicleRig type, which the header only forward declares.
VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;


void VehicleController::onEnable() {
  // The state is reset before the rig is built, so a car enabled again starts in first gear at
  // idle, not with the gear and steering angle it was disabled with. A fresh DrivetrainState has
  // rpm 0, hence the separate line for idle.
  drive_ = {};
  drive_.rpm = idleRpm;
  steerAngle_ = 0;
  upsideDown_ = 0;
  rig_ = std::make_unique<detail::VehicleRig>(*this, scene().service<PhysicsScene>().world());
  EnabledList<VehicleController>::add(*this);
}

void VehicleController::onDisable() {
  // The rig keeps references to this controller and to the physics world, so it must not outlive
  // either. Once it is gone, wheelGrounded() answers false for valid indices, while gear() and
  // engineRpm() keep their last values.
  rig_.reset();
  EnabledList<VehicleController>::remove(*this);
}

// The curve and the gear ratios are passed as pointers to this controller's own lists, so the
// result is valid only while the controller lives. Efficiency is not set here and stays at the
// struct's default of 0.85.
DrivetrainSettings VehicleController::drivetrainSettings() const {
  DrivetrainSettings s;
  s.torqueCurve = &torqueCurve;
  s.idleRpm = idleRpm;
  s.maxRpm = maxRpm;
  s.gearRatios = &gearRatios;
  s.reverseRatio = reverseRatio;
  s.finalDrive = finalDrive;
  s.upshiftRpm = upshiftRpm;
  s.downshiftRpm = downshiftRpm;
  s.shiftTime = shiftTime;
  return s;
}

// The full velocity counts, sideways and vertical parts included, so a falling car shows speed
// too: 10 m/s in any direction reads 36 km/h. Without a Rigidbody the result is 0.
float VehicleController::speedKmh() const {
  const Rigidbody* rb = object().getComponent<Rigidbody>();
  return rb ? rb->velocity.length() * 3.6f : 0.0f;
}

int VehicleController::wheelCount() const {
  int n = 0;
  // The wheels that will be simulated: those active below this object, before the first step too.
  // A hidden car keeps its wheels (none of them touches the ground), so only the objects below the
  // car decide, not the car's own active state.
  std::vector<const SceneObject*> stack{&object()};
  // A depth-first walk with its own stack. It visits siblings last to first, which is harmless for
  // a count but would give the wrong order if wheels were collected by index here.
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    for (const VehicleWheel* w : o->getComponents<VehicleWheel>())
      if (w->enabled()) ++n;
    // An inactive child is not pushed, so its whole subtree is skipped, even objects below it that
    // are active themselves.
    for (const Transform* c : o->transform().children())
      if (c->object().activeSelf()) stack.push_back(&c->object());
  }
  return n;
}

bool VehicleController::wheelGrounded(int index) const {
  // The index is checked before the rig is consulted, so a bad one throws even on a disabled car:
  // with four wheels, -1 and 4 throw, while 0 to 3 return false when there is no rig.
  const int n = wheelCount();
  if (index < 0 || index >= n)
    throw MissingReference("wheel " + std::to_string(index) + " is outside the " + std::to_string(n) + " wheels of " +
                           object().path());
  return rig_ && rig_->wheelGrounded(index);
}

Vec3 VehicleController::centerOfMassPosition() const {
  // The offset turns with the body but is not scaled. For a car rolled onto its roof, the default
  // (0, -0.45, 0) ends up 0.45 above the origin.
  return transform().position() + transform().rotation() * centerOfMass;
}

Quat VehicleController::centerOfMassRotation() const { return transform().rotation(); }

VehicleController* VehicleController::active(Scene& scene) {
  return EnabledList<VehicleController>::last(scene);
}

}  // namespace mf
