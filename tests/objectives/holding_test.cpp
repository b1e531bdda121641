// The holding protocol that all seven zones share: when each completes, which tag it accepts,
// leaving before the bar is full, and several colliders of one body.
#include <functional>

#include "engine/kits/flight/flight_controller.h"
#include "objectives/CarDetection.h"
#include "objectives/CarDetection1.h"
#include "objectives/CarDetection2.h"
#include "objectives/level1.h"
#include "objectives/level2.h"
#include "objectives/levelplane.h"
#include "objectives/truckDetection.h"
#include "objectives/truckselected.h"
#include "zone_fixture.h"

namespace mf::test {
namespace {

struct Member {
  const char* name;
  const char* tag;    // the tag it accepts
  int holdingSteps;   // the step that completes it
};
const Member kMembers[] = {
    {"CarDetection", "player", 201}, {"CarDetection1", "player", 67}, {"CarDetection2", "player", 67},
    {"truckDetection", "player", 201}, {"level1", "player", 201},     {"level2", "player", 201},
    {"levelplane", "Player", 201},
};

struct Built {
  SceneObject* zone;
  SceneObject* bar;
};

class HoldingTest : public ZoneTest {
protected:
  // A complete zone of the named member with `car` as the vehicle it holds, every reference that
  // its completion uses set; `car` is what drives in.
  Built build(const std::string& member, SceneObject& car) {
    SceneObject& zone = zoneObject(member, member == "levelplane" ? "Player" : "player");
    SceneObject& bar = waitbar();
    SceneObject& mesh = prop("Marking", true);
    SceneObject& dummy = prop("Dummy");
    SceneObject& cam = prop("DummyCam");
    SceneObject& mainCam = prop("MainCam", true);
    if (member == "CarDetection") {
      auto& z = zone.addComponent<CarDetection>();
      z.waitbar = bar, z.parkingmesh = mesh, z.dummyvehicle = dummy, z.mainvehicle = car, z.dummycam = cam;
    } else if (member == "CarDetection1") {
      prop("Marking", true, &zone);
      zone.addComponent<CarDetection1>().waitbar = bar;
    } else if (member == "CarDetection2") {
      auto& z = zone.addComponent<CarDetection2>();
      z.waitbar = bar, z.parkingmesh = mesh, z.dummyvehicle = dummy, z.mainvehicle = car;
    } else if (member == "truckDetection") {
      car.addComponent<VehicleController>();
      prop("Wheel Colliders", false, &car);
      auto& z = zone.addComponent<truckDetection>();
      z.waitbar = bar, z.parkingmesh = mesh, z.mainvehicle = car, z.dummycam = cam, z.ramp1 = prop("Ramp", true);
    } else if (member == "level1") {
      prop("Arrow", true).setTag("arrow");
      zone.addComponent<truckselected>().trucks = {car};
      auto& z = zone.addComponent<level1>();
      z.waitbar = bar, z.parkingmesh = mesh, z.dummycam = cam, z.maincam = mainCam;
    } else if (member == "level2") {
      auto& z = zone.addComponent<level2>();
      z.waitbar = bar, z.parkingmesh = mesh, z.mainvehicle = car, z.dummycam = cam, z.maincam = mainCam;
      z.dummyvehicle = dummy;
    } else if (member == "levelplane") {
      car.addComponent<FlightController>();
      auto& z = zone.addComponent<levelplane>();
      z.waitbar = bar, z.parkingmesh = mesh, z.mainvehicle = car, z.dummycam = cam, z.dummyvehicle = dummy;
      z.maincam = {mainCam};
    }
    return {&zone, &bar};
  }
  void stepUntilStays(SceneObject& zone, int stays) {
    for (int n = 0; n < 1000 && counter(zone).stays < stays; ++n) world().frame(kFixedStep);
  }
};

TEST_F(HoldingTest, EachZoneCompletesOnItsHoldingStepAndCountsOneTarget) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    fresh();
    SceneObject& car = vehicle("Car", m.tag);
    Built b = build(m.name, car);
    // Two frames: truckDetection's start switches its truck off and on, which leaves and re-enters.
    world().frame(kFixedStep);
    world().frame(kFixedStep);
    EXPECT_TRUE(b.bar->activeSelf()) << "the entry shows the bar";
    stepUntilStays(*b.zone, m.holdingSteps - 1);
    // The single-precision sum of the steps before the last stays just below full.
    EXPECT_LT(fill(*b.bar), 1.0f);
    EXPECT_GT(fill(*b.bar), 0.98f);
    EXPECT_EQ(counted(), 0);
    world().frame(kFixedStep);
    EXPECT_EQ(counter(*b.zone).stays, m.holdingSteps);
    EXPECT_EQ(counted(), 1);
    EXPECT_FALSE(b.bar->activeSelf());
    EXPECT_FLOAT_EQ(fill(*b.bar), 1.0f) << "the exit that closing the zone sends leaves the bar alone";
    EXPECT_FALSE(b.zone->getComponent<BoxCollider>()->enabled());
    // Whatever stays inside, or comes back, counts no second target.
    vehicle("Second", m.tag);
    run(10.0f);
    EXPECT_EQ(counted(), 1);
    EXPECT_EQ(counter(*b.zone).stays, m.holdingSteps);
  }
}

TEST_F(HoldingTest, OnlyTheAcceptedTagOnTheCollidersOwnObjectFills) {
  for (const Member& m : kMembers) {
    for (const char* tag : {"player", "Player"}) {
      SCOPED_TRACE(std::string(m.name) + " with " + tag);
      fresh();
      SceneObject& car = vehicle("Car", tag);
      Built b = build(m.name, car);
      run(6.0f);  // 300 steps, more than any zone needs
      const bool accepted = std::string(tag) == m.tag;
      EXPECT_EQ(counted(), accepted ? 1 : 0);
      if (!accepted) {
        EXPECT_FALSE(b.bar->activeSelf());
        EXPECT_FLOAT_EQ(fill(*b.bar), 1.0f) << "untouched";
      }
    }
  }
  // The body's root is not asked: a tagged root whose collider sits on an untagged child is ignored.
  fresh();
  SceneObject& root = prop("Car", true);
  root.setTag("player");
  SceneObject& part = vehicle("Body", "Untagged", {}, &root);
  Built b = build("CarDetection", part);
  run(6.0f);
  EXPECT_EQ(counted(), 0);
  EXPECT_FALSE(b.bar->activeSelf());
}

TEST_F(HoldingTest, LeavingAt90PercentEmptiesTheBarAndReenteringStartsOver) {
  SceneObject& car = vehicle("Car", "player");
  Built b = build("CarDetection", car);
  world().frame(kFixedStep);
  stepUntilStays(*b.zone, 180);
  EXPECT_NEAR(fill(*b.bar), 0.9f, 1e-4f);
  car.transform().setPosition({20, 0, 0});
  world().frame(kFixedStep);
  EXPECT_EQ(fill(*b.bar), 0.0f);
  EXPECT_FALSE(b.bar->activeSelf());
  run(1.0f);
  car.transform().setPosition({});
  world().frame(kFixedStep);  // the entry step
  EXPECT_TRUE(b.bar->activeSelf());
  EXPECT_EQ(fill(*b.bar), 0.0f);
  const int before = counter(*b.zone).stays;
  stepUntilStays(*b.zone, before + 200);
  EXPECT_EQ(counted(), 0) << "a full 201 steps again";
  world().frame(kFixedStep);
  EXPECT_EQ(counted(), 1);
}

TEST_F(HoldingTest, TwoTaggedCollidersOfOneBodyFillTwiceAsFast) {
  SceneObject& car = prop("Car", true);
  auto& body = car.addComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  for (const char* name : {"Front", "Back"}) {
    SceneObject& part = prop(name, true, &car);
    part.setTag("player");
    part.addComponent<BoxCollider>();
  }
  Built b = build("CarDetection", car);
  world().frame(kFixedStep);  // both enter
  ASSERT_TRUE(b.bar->activeSelf());
  // 201 holding steps: two per physics step, so the 101st step completes the zone.
  EXPECT_EQ(framesUntilCounted(), 101);
  EXPECT_EQ(counter(*b.zone).stays, 201);
  run(2.0f);
  EXPECT_EQ(counted(), 1);
}

}  // namespace
}  // namespace mf::test
