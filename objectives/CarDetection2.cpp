/*
 * Handles a parking zone with a fixed pair of vehicles, a real one and its dummy, and finishes in
 * a single trigger callback. Once the bar is full, it hides the bar and marking, swaps the
 * vehicles, tells the level manager and opens the next zone.
 */
#include "objectives/CarDetection2.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "gameplay/levelmanager_KT.h"
#include "objectives/parking_hold.h"

using namespace mf;

MF_DESCRIBE(CarDetection2) {
  t.field("waitbar", &CarDetection2::waitbar);
  t.field("nextpoint", &CarDetection2::nextpoint);
  t.field("parkingmesh", &CarDetection2::parkingmesh);
  t.field("dummyvehicle", &CarDetection2::dummyvehicle);
  t.field("mainvehicle", &CarDetection2::mainvehicle);
}

void CarDetection2::onTriggerEnter(Collider& other) {
  const std::string line = "Parked" + other.object().name();
  // Logged before the accept test, so objects that cannot park here appear in the log too.
  log::line(line);
  if (other.object().compareTag("player")) log::line(line);
  if (parking::accepts(*this, other, "player")) parking::enter(*waitbar);
}

void CarDetection2::onTriggerStay(Collider& other) {
  if (!parking::accepts(*this, other, "player")) return;
  if (!parking::fill(*waitbar, parking::kQuickFill)) return;
  waitbar->setActive(false);
  parkingmesh->setActive(false);
  parking::close(*this);
  log::line(parking::rootOf(other).name());
  mainvehicle->setActive(false);
  dummyvehicle->setActive(true);
  parking::resetPose(*mainvehicle);
  levelmanager_KT::instance->countfunt();
  // Opens within the same callback as the swap, with no delay between them; without a nextpoint
  // the chain ends.
  if (nextpoint) nextpoint->setActive(true);
}

void CarDetection2::onTriggerExit(Collider& other) {
  if (parking::accepts(*this, other, "player")) parking::leave(*waitbar);
}
