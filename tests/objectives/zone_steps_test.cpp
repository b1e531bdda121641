// What the members do beyond the shared bar: the look-alikes, the log lines, the truck's delivery
// and carrier steps, and the frozen delivery vehicles.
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

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

void expectOrigin(const Transform& t) {
  expectNear(t.localPosition(), {});
  EXPECT_EQ(t.localRotation(), Quat::identity());
  expectNear(t.localScale(), Vec3::one());
}

TEST_F(ZoneTest, CarDetection1ShowsOnlyTheLookAlikesNamedLikeTheArrivingVehicle) {
  struct Case {
    const char* arriving;
    bool active[3];  // of the dummies "Taxi", "Van", "Taxi"
  };
  for (Case c : {Case{"Taxi", {true, false, true}}, Case{"Bus", {false, false, false}}}) {
    SCOPED_TRACE(c.arriving);
    fresh();
    SceneObject& zone = zoneObject();
    zone.transform().setPosition({1, 0, 2});
    SceneObject& marking = prop("Marking", true, &zone);
    auto& z = zone.addComponent<CarDetection1>();
    z.waitbar = waitbar();
    // The Van look-alike starts shown: a non-matching one is hidden, not just left alone.
    z.dummyvehicles = {prop("Taxi"), prop("Van", true), prop("Taxi")};
    // The collider sits on a part of the vehicle; the root's name is what is matched.
    SceneObject& root = prop(c.arriving, true);
    root.transform().setPosition({1.5f, 0, 2});
    root.transform().setLocalScale({2, 2, 2});
    vehicle("Hull", "player", {1.5f, 0, 2}, &root);
    ASSERT_EQ(framesUntilCounted(), 68);  // the entry step and 67 holding steps
    for (int i = 0; i < 3; ++i) EXPECT_EQ(z.dummyvehicles[i]->activeSelf(), c.active[i]) << i;
    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(root.transform().parent(), &zone.transform());
    expectOrigin(root.transform());
    EXPECT_FALSE(marking.activeSelf());
    EXPECT_TRUE(logged(c.arriving));
  }
}

TEST_F(ZoneTest, CarDetection2LogsParkedOnceForAnyBodyAndTwiceForThePlayer) {
  struct Case {
    const char* tag;
    int lines;
  };
  for (Case c : {Case{"player", 2}, Case{"Player", 1}, Case{"Untagged", 1}}) {
    SCOPED_TRACE(c.tag);
    fresh();
    SceneObject& zone = zoneObject();
    auto& z = zone.addComponent<CarDetection2>();
    z.waitbar = waitbar();
    SceneObject& root = prop("Lorry", true);
    vehicle("Bumper", c.tag, {}, &root);
    world().frame(kFixedStep);
    // The collider's own object is named, not the body's root, with no separator.
    EXPECT_TRUE(logged("ParkedBumper", c.lines));
    EXPECT_FALSE(logged("ParkedLorry", 1));
  }
}

TEST_F(ZoneTest, CarDetection2SwapsTheCarAndTurnsOnTheNextPointAtOnce) {
  SceneObject& zone = zoneObject();
  auto& z = zone.addComponent<CarDetection2>();
  z.waitbar = waitbar();
  z.parkingmesh = prop("Marking", true);
  z.dummyvehicle = prop("Dummy");
  SceneObject& car = vehicle("Car", "player", {0.5f, 0, 0});
  z.mainvehicle = car;
  z.nextpoint = prop("Next");
  ASSERT_EQ(framesUntilCounted(), 68);
  EXPECT_FALSE(car.activeSelf());
  expectOrigin(car.transform());
  EXPECT_TRUE(z.dummyvehicle->activeSelf());
  EXPECT_TRUE(z.nextpoint->activeSelf());
  EXPECT_FALSE(z.parkingmesh->activeSelf());
  EXPECT_TRUE(logged("Car"));
}

// A truck as the kit drives it: its body, its controller, the wheel colliders and two cargo parts.
struct Truck {
  SceneObject* object;
  SceneObject* wheels;
  SceneObject* cargo[2];
};

class TruckTest : public ZoneTest {
protected:
  Truck truck(const char* tag, Vec3 at) {
    Truck t;
    t.object = &vehicle("Truck", tag, at);
    t.object->addComponent<VehicleController>();
    t.wheels = &prop("Wheel Colliders", true, t.object);
    t.cargo[0] = &prop("carp", true, t.object);
    t.cargo[1] = &prop("carp", true, t.object);
    prop("cabin", true, t.object);
    return t;
  }
  bool drivable(const Truck& t) { return t.object->getComponent<VehicleController>()->enabled(); }
  bool kinematic(const Truck& t) { return t.object->getComponent<Rigidbody>()->isKinematic; }
};

TEST_F(TruckTest, TruckDetectionUnloadsTheTruckOnlyWhenTheChainGoesOn) {
  for (bool chained : {false, true}) {
    SCOPED_TRACE(chained ? "with a next point" : "without a next point");
    fresh();
    SceneObject& zone = zoneObject();
    zone.transform().setLocalPosition({0.5f, 0, 0});
    zone.transform().setLocalEulerAngles({0, 90, 0});
    Truck t = truck("player", {1, 0, 0});
    t.object->getComponent<VehicleController>()->setEnabled(false);
    t.wheels->setActive(false);
    auto& z = zone.addComponent<truckDetection>();
    z.waitbar = waitbar();
    z.parkingmesh = prop("Marking", true);
    z.mainvehicle = *t.object;
    z.dummycam = prop("DummyCam");
    z.ramp1 = prop("Ramp", true);
    if (chained) z.nextpoint = prop("Next");
    world().frame(kFixedStep);
    // The start makes the truck drivable, with its wheels and its ramp up.
    EXPECT_TRUE(drivable(t));
    EXPECT_FALSE(kinematic(t));
    EXPECT_TRUE(t.wheels->activeSelf());
    EXPECT_FALSE(z.ramp1->activeSelf());
    ASSERT_GT(framesUntilCounted(), 0);
    EXPECT_TRUE(z.dummycam->activeSelf());
    // Snapped into the zone's pose.
    expectNear(t.object->transform().localPosition(), {0.5f, 0, 0});
    expectNear(t.object->transform().localEulerAngles(), {0, 90, 0});
    run(6.9f);
    EXPECT_TRUE(z.dummycam->activeSelf());
    run(0.2f);
    EXPECT_FALSE(z.dummycam->activeSelf());
    EXPECT_EQ(drivable(t), !chained);
    EXPECT_EQ(kinematic(t), chained);
    EXPECT_EQ(z.ramp1->activeSelf(), chained);
    for (SceneObject* part : t.cargo) EXPECT_EQ(part->activeSelf(), !chained);
    EXPECT_TRUE(t.object->findChild("cabin")->activeSelf()) << "only the parts named carp go";
    EXPECT_TRUE(t.wheels->activeSelf());
    if (chained) {
      EXPECT_TRUE(z.nextpoint->activeSelf());
    }
  }
}

TEST_F(TruckTest, CarDetectionHoldsItsTruckAndRidesOnItAfterTheShot) {
  SceneObject& zone = zoneObject();
  zone.transform().setPosition({0, 0, 3});
  SceneObject& marker = prop("Pointer", true, &zone);  // hangs below the zone and travels with it
  Truck t = truck("Untagged", {10, 0, 0});
  auto& z = zone.addComponent<CarDetection>();
  z.waitbar = waitbar();
  z.parkingmesh = prop("Marking", true);
  SceneObject& dummy = prop("Dummy");
  dummy.transform().setLocalPosition({4, 4, 4});
  z.dummyvehicle = dummy;
  SceneObject& car = vehicle("Car", "player", {0, 0, 3});
  car.setActive(false);
  z.mainvehicle = car;
  z.dummycam = prop("DummyCam");
  z.truck = *t.object;
  SceneObject& hint = prop("Hint", true);
  z.extra_disable = {hint};
  z.nextpoint = prop("Next");
  world().frame(kFixedStep);
  EXPECT_TRUE(car.activeSelf()) << "the start brings in the car";
  EXPECT_TRUE(kinematic(t));
  EXPECT_FALSE(drivable(t));
  EXPECT_FALSE(t.wheels->activeSelf());

  ASSERT_EQ(framesUntilCounted(), 202);  // the entry step and 201 holding steps
  EXPECT_FALSE(car.activeSelf());
  EXPECT_TRUE(dummy.activeSelf());
  EXPECT_TRUE(z.dummycam->activeSelf());
  EXPECT_TRUE(logged("Car"));
  EXPECT_EQ(zone.transform().parent(), nullptr) << "not before the shot is over";

  run(7.02f);
  EXPECT_FALSE(z.dummycam->activeSelf());
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_TRUE(z.nextpoint->activeSelf());
  expectOrigin(dummy.transform());
  ASSERT_EQ(zone.transform().parent(), &t.object->transform());
  expectNear(zone.transform().position(), {0, 0, 3});
  t.object->transform().setPosition({10, 0, 5});
  expectNear(zone.transform().position(), {0, 0, 8});
  expectNear(marker.transform().position(), {0, 0, 8});
}

TEST_F(ZoneTest, Level1FreezesTheVehicleSelectedInTheShop) {
  prefs.setInt("Gun", 1);
  SceneObject& zone = zoneObject();
  SceneObject& first = vehicle("Jeep", "player", {20, 0, 0});
  // The second item's body sits on a child of the vehicle, as the imported models have it.
  SceneObject& chosen = prop("Pickup");
  SceneObject& chassis = vehicle("Chassis", "player", {}, &chosen);
  zone.addComponent<truckselected>().trucks = {first, chosen};
  SceneObject& arrow = prop("Arrow", true);
  arrow.setTag("arrow");
  auto& z = zone.addComponent<level1>();
  z.waitbar = waitbar();
  z.parkingmesh = prop("Marking", true);
  z.dummycam = prop("DummyCam");
  z.maincam = prop("MainCam", true);
  z.nextpoint = prop("Next");
  Rigidbody& body = *chassis.getComponent<Rigidbody>();
  body.isKinematic = false;
  world().frame(kFixedStep);
  EXPECT_EQ(z.mainvehicle.get(), &chosen);
  EXPECT_TRUE(chosen.activeSelf());
  EXPECT_EQ(z.car.get(), &body);
  EXPECT_EQ(z.arrow.get(), &arrow);
  world().frame(kFixedStep);  // brought in by the start, it enters now
  EXPECT_FALSE(body.isKinematic);
  world().frame(kFixedStep);  // the first holding step
  EXPECT_TRUE(body.isKinematic);

  ASSERT_GT(framesUntilCounted(), 0);
  EXPECT_FALSE(arrow.activeSelf());
  EXPECT_TRUE(z.dummycam->activeSelf());
  EXPECT_FALSE(z.maincam->activeSelf());
  EXPECT_TRUE(chosen.isStatic());
  EXPECT_TRUE(chosen.activeSelf()) << "frozen where it stands, not hidden";
  run(7.02f);
  EXPECT_FALSE(z.dummycam->activeSelf());
  EXPECT_TRUE(z.maincam->activeSelf());
  EXPECT_FALSE(chosen.activeSelf());
  EXPECT_TRUE(z.nextpoint->activeSelf());
}

TEST_F(ZoneTest, Level2BringsOutTheShopVehicleAndFreezesTheHeldOneASecondAfterEntry) {
  prefs.setInt("Gun", 1);
  SceneObject& zone = zoneObject();
  SceneObject& van = prop("Van");
  zone.addComponent<truckselected>().trucks = {prop("Jeep"), van};
  // The held vehicle's body is on a child, so `car` stays the author's and only `wait` freezes it.
  SceneObject& held = prop("Held", true);
  SceneObject& hull = vehicle("Hull", "player", {}, &held);
  Rigidbody& hullBody = *hull.getComponent<Rigidbody>();
  hullBody.isKinematic = false;
  Rigidbody& authored = vehicle("Other", "Untagged", {30, 0, 0}).getComponent<Rigidbody>()[0];
  auto& z = zone.addComponent<level2>();
  z.waitbar = waitbar();
  z.mainvehicle = held;
  z.car = authored;
  world().frame(kFixedStep);  // the start and the entry
  EXPECT_EQ(z.truck.get(), &van);
  EXPECT_TRUE(van.activeSelf());
  EXPECT_EQ(z.car.get(), &authored);
  run(0.96f);
  EXPECT_FALSE(hullBody.isKinematic);
  run(0.06f);
  EXPECT_TRUE(hullBody.isKinematic);
}

// The flying car as a pad finds it: a free body with its flight controller.
class PadTest : public ZoneTest {
 protected:
  PadTest() : plane(vehicle("FlyingCar", "Player")), body(*plane.getComponent<Rigidbody>()) {
    body.isKinematic = false;
  }

  // A landing pad that parks the flying car, with its marking and look-alikes under it.
  levelplane& pad(const std::string& name, int cams = 1, Vec3 at = {}, bool active = true) {
    SceneObject& zone = zoneObject(name, "Player");
    zone.transform().setPosition(at);
    zone.setActive(active);
    auto& z = zone.addComponent<levelplane>();
    z.waitbar = waitbar();
    z.parkingmesh = prop("Marking", true, &zone);
    z.mainvehicle = plane;
    z.dummycam = prop("DummyCam", false, &zone);
    z.dummyvehicle = prop("Dummy", false, &zone);
    for (int i = 0; i < cams; ++i) z.maincam.push_back(prop("Cam" + std::to_string(i + 1), true));
    return z;
  }

  SceneObject& plane;
  Rigidbody& body;
  FlightController& flight = plane.addComponent<FlightController>();
};

TEST_F(PadTest, LevelplaneStopsTheFlyingCarOnItsFirstStepInside) {
  levelplane& z = pad("Pad", 2);
  world().frame(kFixedStep);
  EXPECT_EQ(z.car.get(), &body);
  EXPECT_TRUE(flight.enabled());
  world().frame(kFixedStep);
  EXPECT_TRUE(body.isKinematic);
  EXPECT_FALSE(flight.enabled());
  ASSERT_GT(framesUntilCounted(), 0);
  manager->remaintargets = 0;  // that was the mission's last target
  for (auto& cam : z.maincam) EXPECT_FALSE(cam->activeSelf());
  EXPECT_FALSE(plane.activeSelf());
  EXPECT_TRUE(plane.isStatic());
  run(7.02f);
  for (auto& cam : z.maincam) EXPECT_TRUE(cam->activeSelf());
  EXPECT_FALSE(z.dummycam->activeSelf());
  EXPECT_FALSE(plane.activeSelf()) << "no next point and the last target: nothing more";
}

// The last pad of a chain while other targets remain (enemies in the air): the car flies on.
TEST_F(PadTest, LevelplaneGivesTheCarBackAtTheEndOfItsChainWhileTargetsRemain) {
  levelplane& z = pad("Pad");
  ASSERT_GT(framesUntilCounted(), 0);
  ASSERT_GT(manager->remaintargets, 0);
  EXPECT_FALSE(plane.activeSelf());
  run(7.02f);
  EXPECT_TRUE(plane.activeSelf());
  EXPECT_FALSE(body.isKinematic);
  EXPECT_FALSE(plane.isStatic());
  EXPECT_TRUE(flight.enabled());
  EXPECT_TRUE(z.dummyvehicle->activeSelf()) << "the parked look-alike stays to mark the pad done";
}

// A chain of pads: the second pad hands the car that the first one froze its controls back, so the
// player flies on to it.
TEST_F(PadTest, LevelplaneGivesTheFrozenCarItsControlsBackWhenTheNextPadStarts) {
  levelplane& second = pad("Pad2", 1, {0, 0, 40}, false);
  levelplane& first = pad("Pad1");
  first.nextpoint = second.object();
  ASSERT_GT(framesUntilCounted(), 0);
  EXPECT_FALSE(flight.enabled());
  run(7.1f);
  EXPECT_TRUE(second.object().activeSelf());
  EXPECT_TRUE(plane.activeSelf());
  EXPECT_FALSE(body.isKinematic);
  EXPECT_FALSE(plane.isStatic());
  EXPECT_TRUE(flight.enabled());
}

}  // namespace
}  // namespace mf::test
