#include "objectives/levelplane.h"

#include "engine/core/scene_object.h"
#include "engine/kits/flight/flight_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "gameplay/levelmanager_KT.h"
#include "objectives/parking_hold.h"

using namespace mf;

MF_DESCRIBE(levelplane) {
  t.field("waitbar", &levelplane::waitbar);
  t.field("parkingmesh", &levelplane::parkingmesh);
  t.field("mainvehicle", &levelplane::mainvehicle);
  t.field("dummycam", &levelplane::dummycam);
  t.field("nextpoint", &levelplane::nextpoint);
  t.field("dummyvehicle", &levelplane::dummyvehicle);
  t.field("maincam", &levelplane::maincam);
  t.field("car", &levelplane::car);
  t.method("nextdest", &levelplane::nextdest);
}

void levelplane::start() {
  car = parking::bodyOf(*mainvehicle);
  // The zone before this one in a chain left the car frozen, static and off the flight controls;
  // the car comes back here to fly on to this zone, so it gets them back.
  release();
}

void levelplane::release() {
  mainvehicle->setActive(true);
  if (!car) return;
  car->isKinematic = false;
  mainvehicle->setStatic(false);
  if (auto* flight = car->object().getComponent<FlightController>()) flight->setEnabled(true);
}

void levelplane::onTriggerEnter(Collider& other) {
  if (parking::accepts(*this, other, "Player")) parking::enter(*waitbar);
}

void levelplane::onTriggerStay(Collider& other) {
  if (!parking::accepts(*this, other, "Player")) return;
  car->isKinematic = true;
  parking::on<FlightController>(car->object()).setEnabled(false);
  if (!parking::fill(*waitbar, parking::kFill)) return;
  waitbar->setActive(false);
  parkingmesh->setActive(false);
  parking::close(*this);
  mainvehicle->setActive(false);
  dummyvehicle->setActive(true);
  dummycam->setActive(true);
  parking::setActiveAll(maincam, false);
  mainvehicle->setStatic(true);
  levelmanager_KT::instance->countfunt();
  invoke(&levelplane::nextdest, parking::kNextDelay);
}

void levelplane::onTriggerExit(Collider& other) {
  if (parking::accepts(*this, other, "Player")) parking::leave(*waitbar);
}

void levelplane::nextdest() {
  dummycam->setActive(false);
  parking::setActiveAll(maincam, true);
  if (nextpoint) {
    mainvehicle->setActive(false);
    nextpoint->setActive(true);
  } else if (levelmanager_KT::instance->remaintargets > 0 || levelmanager_KT::instance->chargeToCome()) {
    // The last pad of its chain while other targets are still to do (the air patrol), or with the
    // level's charge still to set off: left parked, the car could never reach them, so it flies on
    // from here.
    release();
  }
}
