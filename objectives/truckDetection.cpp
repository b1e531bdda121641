/*
 * A delivery runs in three stages: start() prepares the truck, the trigger handlers fill the wait
 * bar while an accepted body stays, and nextdest() follows a delay after completion. The zone's
 * own box collider doubles as the open or finished flag that the handlers test through accepts().
 */
#include "objectives/truckDetection.h"

#include "engine/core/scene_object.h"
#include "engine/kits/vehicle/vehicle_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "gameplay/levelmanager_KT.h"
#include "objectives/parking_hold.h"

using namespace mf;

MF_DESCRIBE(truckDetection) {
  t.field("waitbar", &truckDetection::waitbar);
  t.field("nextpoint", &truckDetection::nextpoint);
  t.field("parkingmesh", &truckDetection::parkingmesh);
  t.field("mainvehicle", &truckDetection::mainvehicle);
  t.field("dummycam", &truckDetection::dummycam);
  t.field("ramp1", &truckDetection::ramp1);
  t.method("nextdest", &truckDetection::nextdest);
}

void truckDetection::start() {
  // Off and on again: the truck starts the delivery fresh, drivable, with its ramp up.
  mainvehicle->setActive(false);
  mainvehicle->setActive(true);
  ramp1->setActive(false);
  // nextdest() leaves a truck with its controller off and its body kinematic; these lines undo
  // both.
  parking::on<VehicleController>(*mainvehicle).setEnabled(true);
  truckwheelcollider = mainvehicle->findChild("Wheel Colliders");
  truckwheelcollider->setActive(true);
  parking::on<Rigidbody>(*mainvehicle).isKinematic = false;
}

void truckDetection::onTriggerEnter(Collider& other) {
  if (parking::accepts(*this, other, "player")) parking::enter(*waitbar);
}

void truckDetection::onTriggerStay(Collider& other) {
  if (!parking::accepts(*this, other, "player")) return;
  if (!parking::fill(*waitbar, parking::kFill)) return;
  // Reached only on the call that finds the bar full, the 201st when filling from empty at 0.005 a
  // step.
  waitbar->setActive(false);
  parkingmesh->setActive(false);
  // Closed before the truck is moved, so that later stay contacts cannot complete the delivery
  // again and an exit does not empty the bar.
  parking::close(*this);
  dummycam->setActive(true);
  // Local values are copied as they are: the truck lands on the zone when both share a parent.
  Transform& truck = mainvehicle->transform();
  truck.setLocalPosition(transform().localPosition());
  truck.setLocalRotation(transform().localRotation());
  truck.setLocalScale(transform().localScale());
  levelmanager_KT::instance->countfunt();
  invoke(&truckDetection::nextdest, parking::kNextDelay);
}

void truckDetection::onTriggerExit(Collider& other) {
  if (parking::accepts(*this, other, "player")) parking::leave(*waitbar);
}

void truckDetection::nextdest() {
  dummycam->setActive(false);
  // The fixed camera is already off by now, so a zone that ends the chain still gives the view
  // back.
  if (!nextpoint) return;
  parking::on<Rigidbody>(*mainvehicle).isKinematic = true;
  ramp1->setActive(true);
  // The loop does not stop at the first match: each child named exactly "carp" is hidden.
  for (Transform* child : mainvehicle->transform().children())
    if (child->object().name() == "carp") child->object().setActive(false);
  parking::on<VehicleController>(*mainvehicle).setEnabled(false);
  truckwheelcollider->setActive(true);
  nextpoint->setActive(true);
}
