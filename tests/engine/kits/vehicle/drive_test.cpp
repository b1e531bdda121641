#include <cmath>

#include "engine/core/missing_reference.h"
#include "vehicle_fixture.h"

namespace mf::test {
namespace {

TEST_F(VehicleTest, SettlesOnItsFourWheels) {
  ground();
  Car c = car("Car", {0, 1.2f, 0});
  run(3);
  EXPECT_EQ(c.grounded(), 4);
  EXPECT_LT(c.controller->speedKmh(), 0.5f);
  EXPECT_GT(c.transform().up().y, 0.999f);
  // The body rides on its springs, clear of the ground.
  EXPECT_GT(c.position().y, 0.6f);
  EXPECT_LT(c.position().y, 0.85f);
  for (SceneObject* v : c.visuals) EXPECT_NEAR(v->transform().position().y, 0.35f, 0.05f);
}

TEST_F(VehicleTest, ThrottleDrivesForwardAndShiftsUp) {
  ground();
  Car c = car("Car", {0, 0.8f, 0});
  c.controller->useInputAxes = false;
  run(1);
  c.controller->throttle = 1;
  run(8);
  EXPECT_GT(c.position().z, 60);
  EXPECT_NEAR(c.position().x, 0, 0.5f);
  EXPECT_GT(c.controller->speedKmh(), 90);
  EXPECT_NEAR(c.controller->speedKmh(), c.body->velocity.length() * 3.6f, 1e-3);
  EXPECT_GE(c.controller->gear(), 3);
  EXPECT_GT(c.controller->engineRpm(), c.controller->idleRpm);
  // The tyres roll with the road: a point ahead of a wheel's centre moves down.
  const Quat before = c.visuals[2]->transform().rotation();
  run(0.02f);
  const Quat after = c.visuals[2]->transform().rotation();
  const Vec3 a = before * Vec3::forward(), b = after * Vec3::forward();
  EXPECT_GT(cross(a, b).x, 1e-4f);  // turned forwards about the right axis
}

}  // namespace
}  // namespace mf::test
