#include <gtest/gtest.h>

#include "engine/kits/vehicle/drivetrain.h"

namespace mf {
namespace {

TEST(Drivetrain, TorqueCurveInterpolatesAndHoldsItsEnds) {
  const List<Vec2> curve{{1000, 200}, {3000, 400}, {6000, 300}};
  struct Case {
    float rpm, torque;
  } cases[] = {{500, 200}, {1000, 200}, {2000, 300}, {3000, 400}, {4500, 350}, {6000, 300}, {9000, 300}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(torqueAt(curve, c.rpm), c.torque) << c.rpm;
  EXPECT_EQ(torqueAt(List<Vec2>{}, 3000), 0);
}

class GearboxTest : public ::testing::Test {
protected:
  GearboxTest() {
    s.torqueCurve = &curve;
    s.gearRatios = &ratios;
    s.finalDrive = 1;
    s.shiftTime = 0.2f;
    in.pedal = 1;
    in.wheelRadius = 1;
  }
  // Wheel speed (m/s, radius 1) at which the engine turns `rpm` in a gear of this ratio.
  static float speedFor(float rpm, float ratio) { return rpm / ratio * 2 * kPi / 60; }
  List<Vec2> curve{{0, 100}, {8000, 100}};
  List<float> ratios{4, 2, 1};
  DrivetrainSettings s;
  DrivetrainState state;
  DrivetrainInput in;
};

TEST_F(GearboxTest, ShiftsOneGearAtATimeAndCutsDriveWhileShifting) {
  in.wheelSpeed = speedFor(6500, 2);  // over the upshift point in first and in second
  EXPECT_EQ(driveForce(s, state, in, 0.02f), 0);
  EXPECT_EQ(state.gear, 2);
  EXPECT_EQ(driveForce(s, state, in, 0.1f), 0);  // still changing
  EXPECT_EQ(state.gear, 2);
  driveForce(s, state, in, 0.1f);
  EXPECT_EQ(state.gear, 3);
  in.wheelSpeed = speedFor(1000, 1);  // under the downshift point in third and in second
  for (int i = 0; i < 30; ++i) driveForce(s, state, in, 0.02f);
  EXPECT_EQ(state.gear, 1);  // down through second, one change per shift time
}

TEST_F(GearboxTest, ForceFollowsPedalClutchAndDirection) {
  in.wheelSpeed = speedFor(3000, 4);
  const float full = driveForce(s, state, in, 0.02f);
  EXPECT_NEAR(full, 100 * 4 * s.efficiency, 1e-3);  // torque x ratio x efficiency / radius
  in.pedal = 0.5f;
  EXPECT_NEAR(driveForce(s, state, in, 0.02f), full / 2, 1e-3);
  in.clutch = 1;
  EXPECT_EQ(driveForce(s, state, in, 0.02f), 0);
  EXPECT_NEAR(state.rpm, s.idleRpm + 0.5f * (s.maxRpm - s.idleRpm), 1);  // revs freely
  in.clutch = 0;
  in.cutGas = true;
  EXPECT_EQ(driveForce(s, state, in, 0.02f), 0);
  in.cutGas = false;
  in.pedal = 1;
  in.direction = -1;
  in.wheelSpeed = 0;
  EXPECT_EQ(driveForce(s, state, in, 0.02f), 0);  // the change into reverse
  EXPECT_EQ(state.gear, -1);
  EXPECT_LT(driveForce(s, state, in, 0.5f), 0);
}

TEST_F(GearboxTest, RevLimiterStopsTheDrive) {
  ratios = List<float>{4};
  in.wheelSpeed = speedFor(s.maxRpm + 100, 4);
  EXPECT_EQ(driveForce(s, state, in, 0.02f), 0);
  EXPECT_EQ(state.rpm, s.maxRpm);
}

}  // namespace
}  // namespace mf
