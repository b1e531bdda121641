/*
 * Fills a wait bar while the vehicle is in the zone, then swaps the vehicle for dummyvehicle, cuts
 * to the fixed camera and reports to the level manager. The freeze comes by two routes:
 * onTriggerStay freezes car on each accepted step, while wait, a second after an entry, freezes
 * the bodies it finds on mainvehicle. nextdest ends the camera shot.
 */
#include "objectives/level2.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "gameplay/levelmanager_KT.h"
#include "objectives/parking_hold.h"
#include "objectives/truckselected.h"

using namespace mf;

namespace {
constexpr float kFreezeDelay = 1.0f;
}

MF_DESCRIBE(level2) {
  t.field("waitbar", &level2::waitbar);
  t.field("parkingmesh", &level2::parkingmesh);
  t.field("mainvehicle", &level2::mainvehicle);
  t.field("dummycam", &level2::dummycam);
  t.field("maincam", &level2::maincam);
  t.field("truck", &level2::truck);
  t.field("dummyvehicle", &level2::dummyvehicle);
  t.field("nextpoint", &level2::nextpoint);
  t.field("extra_disable", &level2::extra_disable);
  t.field("car", &level2::car);
  t.method("nextdest", &level2::nextdest);
  t.method("wait", &level2::wait);
}

void level2::start() {
  // The shop's choice goes into truck alone; the freeze and the swap still act on car and
  // mainvehicle.
  if (truckselected* choice = object().getComponent<truckselected>()) {
    truck = choice->selected();
    truck->setActive(true);
  }
  mainvehicle->setActive(true);
  if (Rigidbody* own = mainvehicle->getComponent<Rigidbody>()) car = own;
}

void level2::onTriggerEnter(Collider& other) {
  // Every qualifying entry schedules its own freeze.
  if (other.object().compareTag("player") && parking::bodyOf(*mainvehicle)) invoke(&level2::wait, kFreezeDelay);
  // This test is separate from the one above, which asks only for the tag and a body, so an entry
  // turned down here may still schedule a freeze.
  if (parking::accepts(*this, other, "player")) parking::enter(*waitbar);
}

void level2::onTriggerStay(Collider& other) {
  if (!parking::accepts(*this, other, "player")) return;
  car->isKinematic = true;
  if (!parking::fill(*waitbar, parking::kFill)) return;
  waitbar->setActive(false);
  parkingmesh->setActive(false);
  parking::close(*this);
  log::line(parking::rootOf(other).name());
  // The swap and the camera cut share one step, so the vehicle and its look-alike are not shown
  // side by side.
  mainvehicle->setActive(false);
  dummyvehicle->setActive(true);
  dummycam->setActive(true);
  maincam->setActive(false);
  levelmanager_KT::instance->countfunt();
  invoke(&level2::nextdest, parking::kNextDelay);
}

void level2::onTriggerExit(Collider& other) {
  if (parking::accepts(*this, other, "player")) parking::leave(*waitbar);
}

// Covers the body on mainvehicle itself and the one bodyOf returns. Either may be missing, and if
// they are the same body the second write changes nothing.
void level2::wait() {
  if (Rigidbody* own = mainvehicle->getComponent<Rigidbody>()) own->isKinematic = true;
  if (Rigidbody* first = parking::bodyOf(*mainvehicle)) first->isKinematic = true;
}

// Ends the shot but not the swap: mainvehicle stays hidden and dummyvehicle stays in view.
void level2::nextdest() {
  parking::setActiveAll(extra_disable, false);
  maincam->setActive(true);
  dummycam->setActive(false);
  if (nextpoint) nextpoint->setActive(true);
}
