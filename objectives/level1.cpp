/*
 * Holds the chosen vehicle in a parking zone until the wait bar is full, then shows it from the
 * fixed camera and reports to the level manager. start must run first, as it finds the vehicle,
 * body and arrow that the trigger steps use. nextdest, called after a delay, gives the main camera
 * back and moves the mission on.
 */
#include "objectives/level1.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "gameplay/levelmanager_KT.h"
#include "objectives/parking_hold.h"
#include "objectives/truckselected.h"

using namespace mf;

MF_DESCRIBE(level1) {
  t.field("waitbar", &level1::waitbar);
  t.field("parkingmesh", &level1::parkingmesh);
  t.field("mainvehicle", &level1::mainvehicle);
  t.field("dummycam", &level1::dummycam);
  t.field("maincam", &level1::maincam);
  t.field("nextpoint", &level1::nextpoint);
  t.field("car", &level1::car);
  t.field("arrow", &level1::arrow);
  t.method("nextdest", &level1::nextdest);
}

void level1::start() {
  mainvehicle = parking::on<truckselected>(object()).selected();
  mainvehicle->setActive(true);
  // When no body is found, car keeps the reference it already had.
  if (Rigidbody* body = parking::bodyOf(*mainvehicle)) car = body;
  arrow = scene().findWithTag("arrow");
}

void level1::onTriggerEnter(Collider& other) {
  if (parking::accepts(*this, other, "player")) parking::enter(*waitbar);
}

void level1::onTriggerStay(Collider& other) {
  if (!parking::accepts(*this, other, "player")) return;
  // Frozen on the first step, so the vehicle cannot leave the zone again.
  car->isKinematic = true;
  // Each accepted step adds to the bar; the hand-over below waits for the step on which fill
  // returns true.
  if (!parking::fill(*waitbar, parking::kFill)) return;
  waitbar->setActive(false);
  parkingmesh->setActive(false);
  parking::close(*this);
  arrow->setActive(false);
  dummycam->setActive(true);
  maincam->setActive(false);
  mainvehicle->setStatic(true);
  levelmanager_KT::instance->countfunt();
  invoke(&level1::nextdest, parking::kNextDelay);
}

void level1::onTriggerExit(Collider& other) {
  if (parking::accepts(*this, other, "player")) parking::leave(*waitbar);
}

void level1::nextdest() {
  dummycam->setActive(false);
  maincam->setActive(true);
  // With a next target the vehicle is hidden before that target comes on; without one it stays
  // where it was parked.
  if (nextpoint) {
    mainvehicle->setActive(false);
    nextpoint->setActive(true);
  }
}
