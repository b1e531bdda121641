/*
 * Lets the arriving vehicle decide the outcome: the root of the collider that completes the fill
 * is hidden, parented to the zone and matched by name against the dummies. The level manager is
 * told in the same callback, with no delayed step.
 */
#include "objectives/CarDetection1.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "gameplay/levelmanager_KT.h"
#include "objectives/parking_hold.h"

using namespace mf;

MF_DESCRIBE(CarDetection1) {
  t.field("waitbar", &CarDetection1::waitbar);
  t.field("dummyvehicles", &CarDetection1::dummyvehicles);
}

void CarDetection1::onTriggerEnter(Collider& other) {
  if (parking::accepts(*this, other, "player")) parking::enter(*waitbar);
}

void CarDetection1::onTriggerStay(Collider& other) {
  if (!parking::accepts(*this, other, "player")) return;
  if (!parking::fill(*waitbar, parking::kQuickFill)) return;
  waitbar->setActive(false);
  object().child(0).setActive(false);  // the zone's marking
  parking::close(*this);
  SceneObject& arrived = parking::rootOf(other);
  log::line(arrived.name());
  arrived.setActive(false);
  scene().reparent(arrived, &object(), true);
  // Sets every dummy on or off, so one left showing is hidden. If no name matches, none is shown;
  // dummies sharing the name all appear.
  for (const Ref<SceneObject>& dummy : dummyvehicles) dummy->setActive(dummy->name() == arrived.name());
  parking::resetPose(arrived);
  levelmanager_KT::instance->countfunt();
}

void CarDetection1::onTriggerExit(Collider& other) {
  if (parking::accepts(*this, other, "player")) parking::leave(*waitbar);
}
