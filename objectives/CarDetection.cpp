/*
 * Drives a parking zone from its trigger callbacks: contacts are filtered for the player, and
 * staying inside fills the wait bar. When the fill completes, the real vehicle is swapped for the
 * dummy, the level manager is told, and nextdest is scheduled to put the camera away and open the
 * next zone. A truck, if set, is frozen at the start and becomes the zone's parent only in
 * nextdest.
 */
#include "objectives/CarDetection.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/kits/vehicle/vehicle_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "gameplay/levelmanager_KT.h"
#include "objectives/parking_hold.h"

using namespace mf;

MF_DESCRIBE(CarDetection) {
  t.field("waitbar", &CarDetection::waitbar);
  t.field("nextpoint", &CarDetection::nextpoint);
  t.field("parkingmesh", &CarDetection::parkingmesh);
  t.field("dummyvehicle", &CarDetection::dummyvehicle);
  t.field("mainvehicle", &CarDetection::mainvehicle);
  t.field("dummycam", &CarDetection::dummycam);
  t.field("truck", &CarDetection::truck);
  t.field("extra_disable", &CarDetection::extra_disable);
  t.method("nextdest", &CarDetection::nextdest);
}

void CarDetection::start() {
  mainvehicle->setActive(true);
  if (truck) {
    // The carrier stands still and cannot be driven while the car is brought to it.
    truck->setActive(true);
    // Kinematic keeps forces and collisions from moving the truck, which disabling its controller
    // alone would not do.
    parking::on<Rigidbody>(*truck).isKinematic = true;
    parking::on<VehicleController>(*truck).setEnabled(false);
    truckwheelcollider = truck->findChild("Wheel Colliders");
    truckwheelcollider->setActive(false);
  }
}

void CarDetection::onTriggerEnter(Collider& other) {
  if (parking::accepts(*this, other, "player")) parking::enter(*waitbar);
}

void CarDetection::onTriggerStay(Collider& other) {
  if (!parking::accepts(*this, other, "player")) return;
  // Called on each accepted stay callback; nothing below runs until it returns true.
  if (!parking::fill(*waitbar, parking::kFill)) return;
  waitbar->setActive(false);
  parkingmesh->setActive(false);
  parking::close(*this);
  log::line(parking::rootOf(other).name());
  mainvehicle->setActive(false);
  dummyvehicle->setActive(true);
  dummycam->setActive(true);
  parking::resetPose(*mainvehicle);
  levelmanager_KT::instance->countfunt();
  // The delay keeps dummycam on until nextdest switches it off.
  invoke(&CarDetection::nextdest, parking::kNextDelay);
}

void CarDetection::onTriggerExit(Collider& other) {
  if (parking::accepts(*this, other, "player")) parking::leave(*waitbar);
}

void CarDetection::nextdest() {
  dummycam->setActive(false);
  parking::setActiveAll(extra_disable, false);
  // From now on the zone, and whatever hangs below it, travels with the truck.
  if (truck) scene().reparent(object(), &*truck, true);
  // A zone without a nextpoint ends the chain here.
  if (nextpoint) nextpoint->setActive(true);
  parking::resetPose(*dummyvehicle);
}
