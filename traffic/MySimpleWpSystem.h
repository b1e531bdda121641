#pragma once
// MySimpleWpSystem: drives a scenery vehicle along the children of one object, without physics
// forces. Each physics step it moves straight ahead at `speed` and turns part of the way toward
// the current waypoint; inside `accuracy` it takes the next one. At the end of the path it stops,
// loops, or hides for a second and comes back at the first waypoint.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/physics/collision.h"
#include "engine/reflect/codec.h"

enum class tiresRotationAxes { rotationAtX = 0, rotationAtY = 1, rotationAtZ = 2 };

class MySimpleWpSystem : public mf::Behaviour {
  MF_COMPONENT(MySimpleWpSystem, mf::Behaviour)
public:
  static constexpr const char* kInstruction = "better if you set accuracy as 2";

  tiresRotationAxes tiresRotation = tiresRotationAxes::rotationAtX;
  mf::Ref<mf::SceneObject> waypointsParentObj;
  mf::List<mf::Ref<mf::SceneObject>> waypoints;
  mf::Ref<mf::SceneObject> tyre1, tyre2, tyre3, tyre4;
  float tyreRotationSpeed = 10.0f;  // degrees per physics step
  float speed = 2.0f;               // units per second
  float turnSpeed = 1.0f;           // fraction of the remaining turn per second
  std::string instruction01 = kInstruction;
  float accuracy = 2.0f;
  float setHightOfWayPointsFromGround = 0.3f;
  int currentWayPoint = 0;
  int totalChildOFWaypoints = 0;
  bool setWpAcordingToRoad = false;
  bool hasTires = false;
  bool isMoving = false;
  bool _setHightOfAllWayPointsFromGround = false;
  bool autoSetTurnSpeed = false;
  bool resetToInitialPosition = false;
  bool stopAtDestinPoint = false;
  bool loopedWaypoints = false;

  void AssignWayPoints();
  void VehicleMove();
  void RotateTyres();
  void SetDistanceBtwn_WPAndRoads();
  void SetMaxHightOfAllWaPoints(int index);
  void ResetInitialPosition();
  void StopProcess();

  int waypointCount() const { return count; }
  float lastDistance() const { return distanceBetweenObjects; }

  void start() override;
  void fixedUpdate() override;

private:
  mf::RaycastHit hitDown;
  int count = 0;
  float distanceBetweenObjects = 0.0f;
};

MF_ENUM(tiresRotationAxes, "rotationAtX", "rotationAtY", "rotationAtZ");
