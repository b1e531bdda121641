/*
 * Runs waypoint cars in a real World with physics, one fixed step per frame, and checks where the
 * cars, their tyres and their waypoints end up. The fixture lays the road and builds paths and
 * cars; a car is created inactive, so a test sets its fields first and then activates it, which
 * lets it start on the next frame. Later tests add TrafficYield and put an obstacle ahead, for a
 * waypoint car and for a spline follower.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/reflect/describe.h"
#include "engine/kits/spline/spline_follower.h"
#include "traffic/MySimpleWpSystem.h"
#include "traffic/TrafficYield.h"

namespace mf {
namespace {

// Counts the horn calls a held-up vehicle sends to its object.
class HornProbe : public Behaviour {
  MF_COMPONENT(HornProbe, Behaviour)
public:
  int honks = 0;
  void playhorn1() { ++honks; }
};
MF_DESCRIBE(HornProbe) { t.method("playhorn1", &HornProbe::playhorn1); }

// A flat road, a path of waypoints straight ahead along +Z, and a car at the origin facing it.
class Mover : public ::testing::Test {
protected:
  Mover() {
    world->addSystem(std::make_unique<PhysicsSystem>());
    SceneObject& road = scene().createObject("Road");
    // The box is 1 thick and centred at -0.5, so the road surface lies at y = 0.
    road.transform().setPosition({0, -0.5f, 0});
    road.addComponent<BoxCollider>().setSize({400, 1, 400});
  }

  Scene& scene() { return world->scene(); }

  SceneObject& path(const std::vector<Vec3>& points) {
    SceneObject& parent = scene().createObject("Path");
    for (std::size_t i = 0; i < points.size(); ++i) {
      // Children are created in the order of the points, so child(i) is waypoint i in the tests.
      SceneObject& wp = scene().createObject("WP" + std::to_string(i), &parent);
      wp.transform().setPosition(points[i]);
    }
    return parent;
  }

  MySimpleWpSystem& car(SceneObject& waypoints, float speed = 10, float turn = 10) {
    SceneObject& o = scene().createObject("Car");
    // Switched off before the component is added, so that the mover can't start before the test
    // has set its fields.
    o.setActive(false);
    auto& m = o.addComponent<MySimpleWpSystem>();
    m.waypointsParentObj = waypoints;
    m.speed = speed;
    m.turnSpeed = turn;
    return m;
  }

  // Activates the car and runs the frame in which it starts; its physics steps begin with the next.
  void begin(MySimpleWpSystem& m) {
    m.object().setActive(true);
    steps(1);
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world->frame(kFixedStep);
  }
  // Steps until the mover has passed the end of its path (its waypoint index wraps to 0).
  int stepsToEnd(MySimpleWpSystem& m, int limit = 2000) {
    // The index is 0 at the start too, so a 0 counts as the end only after a higher index was
    // seen. The path therefore needs at least two waypoints; with one, the index never leaves 0
    // and the limit runs out.
    bool left = false;
    for (int i = 0; i < limit; ++i) {
      steps(1);
      if (m.currentWayPoint > 0) left = true;
      if (left && m.currentWayPoint == 0) return i + 1;
    }
    ADD_FAILURE() << "the mover never finished its path";
    return limit;
  }

  std::unique_ptr<World> world = std::make_unique<World>();
};

TEST_F(Mover, CollectsTheChildrenInOrderAndAppendsWhenAskedAgain) {
  SceneObject& p = path({{0, 0, 5}, {0, 0, 10}, {0, 0, 15}});
  MySimpleWpSystem& m = car(p);
  // Start is expected to overwrite this text, whatever was set before.
  m.instruction01 = "changed by the author";
  begin(m);
  ASSERT_EQ(m.waypoints.length(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.waypoints[i].get(), &p.child(i));
  EXPECT_EQ(m.waypointCount(), 3);
  EXPECT_EQ(m.totalChildOFWaypoints, 3);
  EXPECT_TRUE(m.isMoving);
  EXPECT_EQ(m.instruction01, "better if you set accuracy as 2");
  // Collecting again doesn't clear the list: the same three children follow the first three, so
  // entry 3 is child 0 once more.
  m.AssignWayPoints();
  EXPECT_EQ(m.waypoints.length(), 6);
  EXPECT_EQ(m.waypoints[3].get(), &p.child(0));
  EXPECT_EQ(m.waypointCount(), 6);
}

TEST_F(Mover, StartChoosesLoopWhenNoModeIsSetAndDerivesTheTurnRate) {
  struct Case {
    bool stop, loop, reappear, autoTurn;
    float speed;
    bool wantLoop;
    float wantTurn;
  };
  // Without autoTurn the turn speed stays at the 10 that car() sets; with it, it becomes a fifth
  // of the speed: 10 gives 2, and 2 gives 0.4.
  const Case cases[] = {
      {false, false, false, false, 10, true, 10},  // no mode: loop
      {true, false, false, false, 10, false, 10},
      {false, false, true, false, 10, false, 10},
      {false, false, false, true, 10, true, 2},
      {false, false, false, true, 2, true, 0.4f},
  };
  for (const Case& c : cases) {
    MySimpleWpSystem& m = car(path({{0, 0, 50}}), c.speed);
    m.stopAtDestinPoint = c.stop;
    m.loopedWaypoints = c.loop;
    m.resetToInitialPosition = c.reappear;
    m.autoSetTurnSpeed = c.autoTurn;
    begin(m);
    EXPECT_EQ(m.loopedWaypoints, c.wantLoop) << "stop " << c.stop << " reappear " << c.reappear;
    EXPECT_FLOAT_EQ(m.turnSpeed, c.wantTurn) << "speed " << c.speed;
  }
}

TEST_F(Mover, AWaypointCountsOnlyWhenStrictlyInsideTheRadius) {
  // Speed 0: the car does not move, so the distance is exactly the waypoint's 2 m.
  for (const auto& [accuracy, arrived] : std::vector<std::pair<float, bool>>{{2.0f, false}, {2.001f, true}}) {
    // The second waypoint makes an arrival visible: with only one, the index would wrap back to 0
    // and look like no arrival.
    MySimpleWpSystem& m = car(path({{0, 0, 2}, {0, 0, 40}}), 0);
    m.accuracy = accuracy;
    begin(m);
    steps(1);
    EXPECT_FLOAT_EQ(m.lastDistance(), 2.0f);
    EXPECT_EQ(m.currentWayPoint, arrived ? 1 : 0) << "accuracy " << accuracy;
  }
}

TEST_F(Mover, DrivesForwardAtItsSpeedAndTurnsTowardTheWaypoint) {
  // The waypoint lies 45 degrees to the right, so a complete turn would give a forward x of about
  // 0.71. Staying between 0 and 0.1 means the heading changed by less than 6 degrees.
  MySimpleWpSystem& m = car(path({{20, 0, 20}}), 5, 1);
  begin(m);
  steps(1);
  const Transform& t = m.transform();
  EXPECT_NEAR(t.position().z, 5 * kFixedStep, 1e-5f) << "the first step moves along the old heading";
  EXPECT_GT(t.forward().x, 0.0f) << "and turns part of the way toward the waypoint";
  EXPECT_LT(t.forward().x, 0.1f);
}

TEST_F(Mover, StopModeStandsStillWithItsTyresAtTheLastWaypoint) {
  MySimpleWpSystem& m = car(path({{0, 0, 5}, {0, 0, 10}, {0, 0, 15}}));
  SceneObject& tyre = scene().createObject("Tyre", &m.object());
  // One object fills all four slots, which is enough here, as the test only asks whether the
  // spinning stops.
  m.tyre1 = m.tyre2 = m.tyre3 = m.tyre4 = tyre;
  m.hasTires = true;
  m.stopAtDestinPoint = true;
  m.object().setActive(true);
  // No begin() is needed, because the first of these frames is the one in which the car starts.
  stepsToEnd(m);
  EXPECT_FALSE(m.isMoving);
  EXPECT_FALSE(m.hasTires);
  const Vec3 at = m.transform().position();
  const Quat spin = tyre.transform().localRotation();
  steps(50);
  EXPECT_EQ(m.transform().position(), at);
  EXPECT_EQ(tyre.transform().localRotation(), spin);
}

TEST_F(Mover, LoopModeHeadsBackToTheFirstWaypointFromWhereItIs) {
  MySimpleWpSystem& m = car(path({{0, 0, 5}, {0, 0, 10}, {0, 0, 15}}));
  m.object().setActive(true);
  stepsToEnd(m);
  EXPECT_TRUE(m.isMoving);
  EXPECT_TRUE(m.object().activeSelf());
  EXPECT_GT(m.transform().position().z, 12.0f) << "no jump back";
  // Two seconds at speed 10 leave ample time to turn round and come back below 12.
  steps(100);
  EXPECT_LT(m.transform().position().z, 12.0f) << "it drives back toward the first waypoint";
}

TEST_F(Mover, LoopAndReappearTogetherClearTheReappearFlagAtTheFirstEnd) {
  MySimpleWpSystem& m = car(path({{0, 0, 5}, {0, 0, 10}}));
  // With both modes set, looping wins: the end of the path clears the reappear flag and the car
  // stays active.
  m.loopedWaypoints = m.resetToInitialPosition = true;
  m.object().setActive(true);
  stepsToEnd(m);
  EXPECT_FALSE(m.resetToInitialPosition);
  EXPECT_FALSE(m.stopAtDestinPoint);
  EXPECT_TRUE(m.object().activeSelf()) << "it loops rather than hiding";
}

TEST_F(Mover, ReappearModeHidesForASecondAndComesBackAtTheFirstWaypoint) {
  SceneObject& p = path({{0, 0, 5}, {0, 0, 10}, {0, 0, 15}});
  // The turned waypoint lets the test see that the car takes over its rotation as well as its
  // position.
  p.child(0).transform().setEulerAngles({0, 30, 0});
  MySimpleWpSystem& m = car(p);
  m.resetToInitialPosition = true;
  m.object().setActive(true);
  // The second run shows that the flag, cleared while the car is hidden and set again on its
  // return, really makes it hide once more.
  for (int run = 0; run < 2; ++run) {
    stepsToEnd(m);
    EXPECT_FALSE(m.object().activeSelf()) << "run " << run;
    EXPECT_FALSE(m.resetToInitialPosition);
    int hidden = 0;
    // The bound of 200 steps ends the loop if the car never returns.
    while (!m.object().activeSelf() && hidden < 200) {
      steps(1);
      ++hidden;
    }
    // A step is 0.02 s, so one second is 50 steps; the tolerance of one and a half steps accepts
    // 49 to 51.
    EXPECT_NEAR(hidden * kFixedStep, 1.0f, 1.5f * kFixedStep) << "run " << run;
    EXPECT_TRUE(m.resetToInitialPosition) << "armed to hide again at the next end";
    EXPECT_LT(distance(m.transform().position(), {0, 0, 5}), 1e-4f);
    EXPECT_LT(angleBetween(m.transform().rotation(), Quat::fromEulerDegrees(0, 30, 0)), 0.01f);
  }
}

TEST_F(Mover, LiftsEveryWaypointByTheSetHeightWhenCollected) {
  SceneObject& p = path({{0, 0, 5}, {3, 1, 10}});
  MySimpleWpSystem& m = car(p);
  m._setHightOfAllWayPointsFromGround = true;
  begin(m);
  // The lift of 0.3 is added to each waypoint's own height, so 0 becomes 0.3 and 1 becomes 1.3,
  // rather than both landing on one level.
  EXPECT_NEAR(p.child(0).transform().position().y, 0.3f, 1e-6f);
  EXPECT_NEAR(p.child(1).transform().position().y, 1.3f, 1e-6f);
}

TEST_F(Mover, RoadAlignmentLowersFloatingWaypointsAndStopsThreeSecondsAfterTheFirst) {
  SceneObject& p = path({{0, 1.0f, 60}, {0, 0.2f, 90}});
  // Speed 0 keeps the car away from the waypoints, so only the alignment can change anything.
  MySimpleWpSystem& m = car(p, 0);
  m.setWpAcordingToRoad = true;
  begin(m);
  steps(1);
  EXPECT_NEAR(p.child(0).transform().position().y, 0.9f, 1e-5f) << "0.1 per physics step";
  EXPECT_NEAR(p.child(1).transform().position().y, 0.2f, 1e-6f) << "a waypoint near the road stays";
  // Twenty more steps of 0.1 would carry the waypoint from 0.9 to -1.1 if nothing stopped it. It
  // has to settle near 0.2, and the range of one step allows for float rounding at the threshold.
  steps(20);
  const float settled = p.child(0).transform().position().y;
  EXPECT_GE(settled, 0.2f - 1e-4f);
  EXPECT_LE(settled, 0.3f + 1e-4f);
  steps(125);  // 2.9 s after the first lowering
  EXPECT_TRUE(m.setWpAcordingToRoad);
  // Ten more steps make 3.1 s since the first lowering, just past the three seconds.
  steps(10);
  EXPECT_FALSE(m.setWpAcordingToRoad);
}

TEST_F(Mover, TyresSpinAboutTheChosenLocalAxisEveryStep) {
  const std::pair<tiresRotationAxes, Vec3> cases[] = {{tiresRotationAxes::rotationAtX, {1, 0, 0}},
                                                      {tiresRotationAxes::rotationAtY, {0, 1, 0}},
                                                      {tiresRotationAxes::rotationAtZ, {0, 0, 1}}};
  for (const auto& [axis, want] : cases) {
    // Speed 0 shows that the spin doesn't depend on the car covering ground.
    MySimpleWpSystem& m = car(path({{0, 0, 50}}), 0);
    std::vector<SceneObject*> tyres;
    for (Ref<SceneObject>* slot : {&m.tyre1, &m.tyre2, &m.tyre3, &m.tyre4}) {
      tyres.push_back(&scene().createObject("Tyre", &m.object()));
      *slot = *tyres.back();
    }
    m.tiresRotation = axis;
    m.hasTires = true;
    begin(m);
    steps(1);
    for (SceneObject* t : tyres) {
      const Quat r = t->transform().localRotation();
      // The frame in begin() adds no spin, so exactly one step of 10 degrees is expected.
      EXPECT_LT(angleBetween(r, Quat::angleAxis(10, want)), 0.01f);
    }
  }
}

TEST_F(Mover, YieldsToThePlayerAndDrivesOnWhenTheWayIsClear) {
  MySimpleWpSystem& m = car(path({{0, 0, 200}}), 10, 1);
  TrafficYield& y = m.object().addComponent<TrafficYield>();
  HornProbe& horn = m.object().addComponent<HornProbe>();
  SceneObject& player = scene().createObject("Robot");
  player.setTag("Player");
  player.transform().setPosition({0, 0.6f, 12});
  player.addComponent<BoxCollider>().setSize({1, 2, 1});
  m.object().setActive(true);
  // Two seconds at speed 10 cover nearly 20 units, so a car that didn't yield would be past the
  // player at 12.
  steps(100);
  EXPECT_TRUE(y.holding());
  EXPECT_EQ(horn.honks, 1) << "one horn when it stops for the player, not one a step";
  const float z = m.transform().position().z;
  // The player's near face is at 12 - 0.5 = 11.5, so the car must stand below z = 9.1; the next
  // check puts it above 2.6, which rules out a stop made too early.
  EXPECT_LT(z + 2.4f, 12.0f - 0.5f) << "stopped short of the player";
  EXPECT_GT(z + 2.4f + 6.0f, 11.0f) << "and only when the player was within reach of the ray";
  player.setActive(false);
  // Ten steps are 0.2 s, or 2 units at full speed, so gaining more than 1 shows that the car is
  // driving again.
  steps(10);
  EXPECT_FALSE(y.holding());
  EXPECT_GT(m.transform().position().z, z + 1.0f);
}

TEST_F(Mover, YieldHoldsASplineFollowerTheSameWay) {
  SceneObject& car = scene().createObject("TownCar");
  car.setActive(false);
  auto& follower = car.addComponent<SplineFollower>();
  follower.points = {{0, 0, 0}, {0, 0, 100}};
  follower.loop = false;
  follower.speed = 10;
  TrafficYield& y = car.addComponent<TrafficYield>();
  HornProbe& horn = car.addComponent<HornProbe>();
  SceneObject& other = scene().createObject("Car ahead");
  other.setTag("TrafficCar");
  other.transform().setPosition({0, 0.6f, 20});
  other.addComponent<BoxCollider>().setSize({1.8f, 1.4f, 4});
  car.setActive(true);
  // Three seconds at speed 10 would take the follower to about 30, well past the car ahead.
  steps(150);
  EXPECT_TRUE(y.holding());
  EXPECT_TRUE(follower.isPaused());
  EXPECT_EQ(horn.honks, 0) << "no horn for another car";
  const float z = car.transform().position().z;
  // The car ahead is 4 long and centred at 20, so its rear is at 18.
  EXPECT_LT(z, 18.0f - 2.4f);
  other.setActive(false);
  steps(10);
  EXPECT_FALSE(follower.isPaused());
  EXPECT_GT(car.transform().position().z, z + 1.0f);
}

TEST_F(Mover, YieldNeverRestartsACarThatStoppedAtTheEndOfItsPath) {
  MySimpleWpSystem& m = car(path({{0, 0, 5}, {0, 0, 10}}));
  m.stopAtDestinPoint = true;
  m.object().addComponent<TrafficYield>();
  m.object().setActive(true);
  stepsToEnd(m);
  // The way is clear, so the yield has nothing to hold for; in these steps it must not set
  // isMoving again on a car that stopped by its own mode.
  steps(20);
  EXPECT_FALSE(m.isMoving);
}

}  // namespace
}  // namespace mf
