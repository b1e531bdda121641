/*
 * Ties the flight model to a component's lifetime. While the controller is enabled it owns a rig
 * built on the scene's physics world and stands in the scene's list of enabled controllers;
 * disabling it undoes both. Tuning values and inputs are public fields, also described by name for
 * reflection, and the rig is handed the controller that holds them.
 */
#include "engine/kits/flight/flight_controller.h"

#include "engine/core/enabled_list.h"
#include "engine/core/scene_object.h"
#include "engine/kits/flight/detail/flight_rig.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace mf {

MF_DESCRIBE(FlightController) {
  t.field("maxSpeed", &FlightController::maxSpeed);
  t.field("boostSpeed", &FlightController::boostSpeed);
  t.field("diveSpeed", &FlightController::diveSpeed);
  t.field("reverseSpeed", &FlightController::reverseSpeed);
  t.field("hoverSpeed", &FlightController::hoverSpeed);
  t.field("climbSpeed", &FlightController::climbSpeed);
  t.field("acceleration", &FlightController::acceleration);
  t.field("boostAcceleration", &FlightController::boostAcceleration);
  t.field("brakeDeceleration", &FlightController::brakeDeceleration);
  t.field("coastDeceleration", &FlightController::coastDeceleration);
  t.field("diveAcceleration", &FlightController::diveAcceleration);
  t.field("pitchRate", &FlightController::pitchRate);
  t.field("maxPitch", &FlightController::maxPitch);
  t.field("maxBank", &FlightController::maxBank);
  t.field("bankResponse", &FlightController::bankResponse);
  t.field("bankTurnRate", &FlightController::bankTurnRate);
  t.field("yawRate", &FlightController::yawRate);
  t.field("levelRate", &FlightController::levelRate);
  t.field("grip", &FlightController::grip);
  t.field("throttle", &FlightController::throttle);
  t.field("brake", &FlightController::brake);
  t.field("pitch", &FlightController::pitch);
  t.field("roll", &FlightController::roll);
  t.field("yaw", &FlightController::yaw);
  t.field("boost", &FlightController::boost);
  t.method("speedKmh", &FlightController::speedKmh);
}

// Defaulted here and not in the header: destroying the unique_ptr needs the full FlightRig type,
// which the header only forward-declares.
FlightController::FlightController() = default;
FlightController::~FlightController() = default;


void FlightController::onEnable() {
  // A fast dive moves further in a step than a roof is thick.
  if (Rigidbody* rb = object().getComponent<Rigidbody>(); rb && rb->collisionDetectionMode == CollisionDetectionMode::Discrete)
    rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
  rig_ = std::make_unique<detail::FlightRig>(*this, scene().service<PhysicsScene>().world());
  EnabledList<FlightController>::add(*this);
}

void FlightController::onDisable() {
  // Dropping the rig ends its hold on the body. The Continuous mode that onEnable may have set is
  // not put back.
  rig_.reset();
  EnabledList<FlightController>::remove(*this);
}

float FlightController::speedKmh() const {
  const Rigidbody* rb = object().getComponent<Rigidbody>();
  // 3.6 turns m/s into km/h, so 60 m/s reads 216; an object without a body reads 0.
  return rb ? rb->velocity.length() * 3.6f : 0.0f;
}

FlightController* FlightController::active(Scene& scene) { return EnabledList<FlightController>::last(scene); }

}  // namespace mf
