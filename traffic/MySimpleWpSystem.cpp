/*
 * Steers an object by writing its transform directly, in steps driven by fixedUpdate(). start()
 * has to come first, because it fills the waypoint list and the count that VehicleMove() uses to
 * find the end of the path. After that each step moves the vehicle, spins the tyres and corrects
 * waypoint heights, each behind its own flag. isMoving is shared with TrafficYield, which clears
 * it to hold the vehicle and sets it to let go.
 */
#include "traffic/MySimpleWpSystem.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics_scene.h"
#include "engine/reflect/describe.h"

using namespace mf;

MF_DESCRIBE(MySimpleWpSystem) {
  t.field("tiresRotation", &MySimpleWpSystem::tiresRotation);
  t.field("waypointsParentObj", &MySimpleWpSystem::waypointsParentObj);
  t.field("waypoints", &MySimpleWpSystem::waypoints);
  t.field("tyre1", &MySimpleWpSystem::tyre1);
  t.field("tyre2", &MySimpleWpSystem::tyre2);
  t.field("tyre3", &MySimpleWpSystem::tyre3);
  t.field("tyre4", &MySimpleWpSystem::tyre4);
  t.field("tyreRotationSpeed", &MySimpleWpSystem::tyreRotationSpeed);
  t.field("speed", &MySimpleWpSystem::speed);
  t.field("turnSpeed", &MySimpleWpSystem::turnSpeed);
  t.field("instruction01", &MySimpleWpSystem::instruction01);
  t.field("accuracy", &MySimpleWpSystem::accuracy);
  t.field("setHightOfWayPointsFromGround", &MySimpleWpSystem::setHightOfWayPointsFromGround);
  t.field("currentWayPoint", &MySimpleWpSystem::currentWayPoint);
  t.field("totalChildOFWaypoints", &MySimpleWpSystem::totalChildOFWaypoints);
  t.field("setWpAcordingToRoad", &MySimpleWpSystem::setWpAcordingToRoad);
  t.field("hasTires", &MySimpleWpSystem::hasTires);
  t.field("isMoving", &MySimpleWpSystem::isMoving);
  t.field("_setHightOfAllWayPointsFromGround", &MySimpleWpSystem::_setHightOfAllWayPointsFromGround);
  t.field("autoSetTurnSpeed", &MySimpleWpSystem::autoSetTurnSpeed);
  t.field("resetToInitialPosition", &MySimpleWpSystem::resetToInitialPosition);
  t.field("stopAtDestinPoint", &MySimpleWpSystem::stopAtDestinPoint);
  t.field("loopedWaypoints", &MySimpleWpSystem::loopedWaypoints);
  t.method("AssignWayPoints", &MySimpleWpSystem::AssignWayPoints);
  t.method("VehicleMove", &MySimpleWpSystem::VehicleMove);
  t.method("RotateTyres", &MySimpleWpSystem::RotateTyres);
  t.method("SetDistanceBtwn_WPAndRoads", &MySimpleWpSystem::SetDistanceBtwn_WPAndRoads);
  t.method("SetMaxHightOfAllWaPoints", &MySimpleWpSystem::SetMaxHightOfAllWaPoints);
  t.method("ResetInitialPosition", &MySimpleWpSystem::ResetInitialPosition);
  t.method("StopProcess", &MySimpleWpSystem::StopProcess);
}

void MySimpleWpSystem::start() {
  // Must be set before AssignWayPoints(), whose loop runs up to this number.
  totalChildOFWaypoints = waypointsParentObj->transform().childCount();
  AssignWayPoints();
  isMoving = true;
  instruction01 = kInstruction;
  // Replaces the configured turnSpeed once, at start: speed 2 gives 0.4. Later changes to speed do
  // not carry over.
  if (autoSetTurnSpeed) turnSpeed = speed / 5.0f;
  if (!stopAtDestinPoint && !resetToInitialPosition && !loopedWaypoints) loopedWaypoints = true;
}

void MySimpleWpSystem::AssignWayPoints() {
  // Appends without clearing: collecting twice lists every waypoint twice.
  for (int index = 0; index < totalChildOFWaypoints; ++index) {
    waypoints.push_back(Ref<SceneObject>(waypointsParentObj->child(index)));
    if (_setHightOfAllWayPointsFromGround) SetMaxHightOfAllWaPoints(index);
    if (index == totalChildOFWaypoints - 1) {
      currentWayPoint = 0;
      // Taken from the list, not from the number of children, so entries the list already held
      // count too.
      count = waypoints.length();
    }
  }
}

// The lift is relative to the current height, so it adds up: two calls at 0.3 raise a waypoint by
// 0.6.
void MySimpleWpSystem::SetMaxHightOfAllWaPoints(int index) {
  Transform& w = waypoints[index]->transform();
  w.setPosition(w.position() + Vec3{0, setHightOfWayPointsFromGround, 0});
}

void MySimpleWpSystem::fixedUpdate() {
  if (isMoving) VehicleMove();
  if (hasTires) RotateTyres();
  SetDistanceBtwn_WPAndRoads();
}

void MySimpleWpSystem::VehicleMove() {
  const float dt = time().deltaTime;
  const Vec3 target = waypoints[currentWayPoint]->transform().position();
  Transform& self = transform();
  // Moves along the heading left by the previous step; distance and turn are then worked out from
  // the new position. With turnSpeed 1 and a step of 0.02 s, 2% of the remaining turn is made, and
  // the cap at 1 prevents overshooting.
  self.translate(Vec3::forward() * (speed * dt));
  const Vec3 toTarget = target - self.position();
  distanceBetweenObjects = toTarget.length();
  // Standing exactly on the waypoint gives no direction to face; keep the heading then.
  if (toTarget.lengthSquared() > 1e-10f)
    self.setRotation(slerp(self.rotation(), Quat::lookRotation(toTarget), std::min(dt * turnSpeed, 1.0f)));
  if (!(distanceBetweenObjects < accuracy)) return;
  ++currentWayPoint;
  // With count 3, indices 0 to 2 return here and 3 goes on to the end-of-path handling, where
  // stopping wins over looping and looping over resetting.
  if (currentWayPoint <= count - 1) return;
  if (stopAtDestinPoint) {
    isMoving = false;
    // fixedUpdate() spins the tyres without looking at isMoving, so they need their own stop.
    hasTires = false;
  } else if (loopedWaypoints) {
    if (resetToInitialPosition) resetToInitialPosition = stopAtDestinPoint = false;
  } else if (resetToInitialPosition) {
    object().setActive(false);
    invoke(&MySimpleWpSystem::ResetInitialPosition, 1.0f);
    // Cleared only until ResetInitialPosition() sets it again, ready for the next lap.
    resetToInitialPosition = false;
  }
  // Every way of ending the path comes through here, which keeps the index valid for the next
  // call.
  currentWayPoint = 0;
}

void MySimpleWpSystem::RotateTyres() {
  Vec3 spin;
  switch (tiresRotation) {
    case tiresRotationAxes::rotationAtX: spin = {tyreRotationSpeed, 0, 0}; break;
    case tiresRotationAxes::rotationAtY: spin = {0, tyreRotationSpeed, 0}; break;
    case tiresRotationAxes::rotationAtZ: spin = {0, 0, tyreRotationSpeed}; break;
    default: return;
  }
  // The spin is per call, not scaled by time: 10 degrees at 50 steps a second is 500 degrees a
  // second.
  for (Ref<SceneObject>* tyre : {&tyre1, &tyre2, &tyre3, &tyre4}) (*tyre)->transform().rotate(spin);
}

void MySimpleWpSystem::SetDistanceBtwn_WPAndRoads() {
  if (!setWpAcordingToRoad) return;
  PhysicsScene& physics = scene().service<PhysicsScene>();
  for (Ref<SceneObject>& wp : waypoints) {
    Transform& w = wp->transform();
    // The road does not move: the world as the last step left it will do, without a sync per ray.
    if (physics.raycast(w.position(), w.up() * -1.0f, setHightOfWayPointsFromGround, hitDown, ~0u, false,
                        QueryState::AsStepped))
      continue;
    // Lowers a waypoint until its ray hits something within the set height. From 0.45 above the
    // road with a height of 0.3, it misses at 0.45 and 0.35, then hits at 0.25.
    w.setPosition(w.position() - Vec3{0, 0.1f, 0});
    // The deadline covers the whole list: once StopProcess() runs, no waypoint is lowered further.
    invoke(&MySimpleWpSystem::StopProcess, 3.0f);
  }
}

void MySimpleWpSystem::StopProcess() {
  if (setWpAcordingToRoad) setWpAcordingToRoad = false;
}

void MySimpleWpSystem::ResetInitialPosition() {
  object().setActive(true);
  resetToInitialPosition = true;
  // currentWayPoint is already 0 by now, so with the default accuracy the next move finds this
  // waypoint reached and heads for the second.
  const Transform& first = waypoints[0]->transform();
  transform().setPositionAndRotation(first.position(), first.rotation());
}
