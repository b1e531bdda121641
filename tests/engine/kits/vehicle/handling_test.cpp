// What a player feels: jumps land on the wheels, walls stop the car at any speed, a car on its
// roof rights itself, and the same inputs give the same drive.
#include <cmath>
#include <cstring>

#include "vehicle_fixture.h"

namespace mf::test {
namespace {

TEST_F(VehicleTest, RampJumpsLandOnTheWheels) {
  for (float kmh : {60.0f, 100.0f, 140.0f}) {
    reset();
    ground();
    // A 15 degree ramp 30 m ahead, 6 m wide.
    staticBox("Ramp", {0, 1.0f, 30}, {6, 0.4f, 8}, Quat::angleAxis(-15, Vec3::right()));
    Car c = car("Car", {0, 0.75f, 0});
    c.controller->useInputAxes = false;
    run(0.5f);
    c.body->velocity = {0, 0, kmh / 3.6f};
    float lowestUp = 1;
    bool flew = false;
    run(6, [&](int) {
      c.controller->throttle = 0.5f;
      lowestUp = std::min(lowestUp, c.transform().up().y);
      flew |= c.grounded() == 0;
    });
    EXPECT_TRUE(flew) << kmh;
    EXPECT_GT(lowestUp, 0.7f) << kmh;  // never more than about 45 degrees of pitch or roll
    EXPECT_EQ(c.grounded(), 4) << kmh;
    EXPECT_GT(c.transform().up().y, 0.99f) << kmh;
    EXPECT_GT(c.position().z, 60) << kmh;
    EXPECT_NEAR(c.position().x, 0, 3) << kmh;
  }
}

TEST_F(VehicleTest, HardTurnsDoNotRollTheCar) {
  ground();
  Car c = car("Car", {0, 0.75f, 0});
  c.controller->useInputAxes = false;
  run(0.5f);
  c.body->velocity = {0, 0, 120 / 3.6f};
  float lowestUp = 1;
  run(4, [&](int i) {
    c.controller->throttle = 1;
    c.controller->steering = (i / 50) % 2 ? -1.0f : 1.0f;  // a slalom at full lock
    lowestUp = std::min(lowestUp, c.transform().up().y);
  });
  EXPECT_GT(lowestUp, 0.9f);
  EXPECT_EQ(c.grounded(), 4);
}

// A thin wall and a building across the road, hit head on at 200 km/h. A plain body of the same
// shape and speed lands its nose deep inside the thin wall before contacts push it back, so the
// test sees what the car's sweep does.
TEST_F(VehicleTest, NoTunnellingThroughWallsAt200Kmh) {
  struct Case {
    const char* name;
    Vec3 size;
    bool car;
  } cases[] = {
      {"thin wall, car", {30, 6, 0.2f}, true},
      {"building, car", {30, 20, 12}, true},
      {"thin wall, plain body", {30, 6, 0.2f}, false},
  };
  for (const Case& k : cases) {
    reset();
    ground();
    const float face = 40;  // the near face of the obstacle
    staticBox("Wall", {0, k.size.y / 2, face + k.size.z / 2}, k.size);
    SceneObject* o;
    Rigidbody* body;
    if (k.car) {
      Car c = car("Car", {0, 0.75f, 0});
      c.controller->useInputAxes = false;
      c.controller->throttle = 1;
      o = c.object;
      body = c.body;
    } else {
      o = &scene().createObject("Box");
      o->transform().setPosition({0, 0.75f, 0});
      o->addComponent<BoxCollider>().setSize({1.8f, 0.6f, 4.2f});
      body = &o->addComponent<Rigidbody>();
      body->mass = 1200;
      body->useGravity = false;
    }
    run(0.3f);
    // The step lands the front of the body well inside the thin wall: 1.11 m per step.
    body->velocity = {0, 0, 200 / 3.6f};
    float furthest = 0;
    run(2, [&](int) { furthest = std::max(furthest, o->transform().position().z); });
    EXPECT_LT(o->transform().position().z, face) << k.name;
    // The car's nose stops at the face; without the sweep the nose ends deep in the wall first.
    const float nose = furthest + 2.1f;
    EXPECT_EQ(nose < face + 0.3f, k.car) << k.name << ": the nose reached z " << nose;
  }
}

TEST_F(VehicleTest, RightsItselfAfterThreeSecondsOnItsRoof) {
  ground();
  Car c = car("Car", {0, 0.31f, 5}, Quat::angleAxis(180, Vec3::forward()) * Quat::angleAxis(90, Vec3::up()));
  c.controller->useInputAxes = false;
  run(0.5f);
  ASSERT_LT(c.transform().up().y, -0.9f);
  run(2.3f);  // 2.8 s on its roof
  EXPECT_LT(c.transform().up().y, -0.9f);
  EXPECT_GT(c.controller->upsideDownTime(), 2.5f);
  run(0.4f);
  EXPECT_GT(c.transform().up().y, 0.99f);
  // Its heading is kept, and it lands on its wheels.
  EXPECT_NEAR(c.transform().forward().x, -1, 0.02f);
  run(2);
  EXPECT_EQ(c.grounded(), 4);
  EXPECT_EQ(c.controller->upsideDownTime(), 0);
  EXPECT_NEAR(c.position().z, 5, 0.2f);
}

TEST_F(VehicleTest, RightingWaitsWhileTheCarStillMovesOrIsDisabled) {
  ground();
  Car c = car("Car", {0, 0.31f, 0}, Quat::angleAxis(180, Vec3::forward()));
  c.controller->useInputAxes = false;
  c.controller->rightingDelay = 0;  // off
  run(5);
  EXPECT_LT(c.transform().up().y, -0.9f);
  c.controller->rightingDelay = 1;
  // Sliding along on its roof is not being stuck.
  run(2, [&](int) { c.body->velocity = {0, 0, 5}; });
  EXPECT_LT(c.transform().up().y, -0.9f);
  run(2.5f);  // it slides to a stop, then waits its second
  EXPECT_GT(c.transform().up().y, 0.99f);
}

struct Trace {
  Vec3 position;
  Quat rotation;
  float kmh = 0;
  int gear = 0;
};

bool sameBits(const Trace& a, const Trace& b) {
  return std::memcmp(&a.position, &b.position, sizeof(Vec3)) == 0 &&
         std::memcmp(&a.rotation, &b.rotation, sizeof(Quat)) == 0 && a.kmh == b.kmh && a.gear == b.gear;
}

TEST_F(VehicleTest, SameInputsGiveTheSameDrive) {
  auto drive = [&]() {
    reset();
    ground();
    staticBox("Ramp", {2, 1.0f, 40}, {6, 0.4f, 8}, Quat::angleAxis(-15, Vec3::right()));
    Car c = car("Car", {0, 0.75f, 0});
    Car other = car("Other", {6, 0.75f, 30});
    other.controller->useInputAxes = false;
    std::vector<Trace> trace;
    run(8, [&](int i) {
      input().setAxisOverride("throttle", i % 120 < 90 ? 1.0f : 0.0f);
      input().setAxisOverride("brake", i % 120 < 90 ? 0.0f : 1.0f);
      input().setAxisOverride("steering", std::sin(static_cast<float>(i) * 0.05f));
      c.controller->handbrake = i % 200 > 180;
      trace.push_back({c.position(), c.transform().rotation(), c.controller->speedKmh(), c.controller->gear()});
    });
    return trace;
  };
  const std::vector<Trace> a = drive(), b = drive();
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) ASSERT_TRUE(sameBits(a[i], b[i])) << "frame " << i;
  EXPECT_GT(distance(a.front().position, a.back().position), 20);  // it went somewhere
}

}  // namespace
}  // namespace mf::test
