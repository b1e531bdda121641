/*
 * Flies an aircraft by setting its controller's inputs, such as pitch, roll and throttle, and
 * checks the path that results. A manoeuvre is a set of inputs followed by a run of some seconds;
 * where a peak or the whole path matters, a callback passed to run() samples the craft or steers
 * it along the way. Tests that fly more than once call reset() before each flight and then make a
 * new aircraft.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "flight_fixture.h"

namespace mf::test {
namespace {

// Gives the shorter way round between two headings in degrees: from 350 to 10, fmod(200, 360) -
// 180 is 20, not 340. The 540 keeps the argument of fmod positive for headings within one full
// turn, where a negative one would give a wrong result.
float headingChange(float from, float to) {
  float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  return std::fabs(d);
}

TEST_F(FlightTest, LiftsOffTheRoadVerticallyAndHoversLevelWhenTheStickIsCentred) {
  ground();
  Aircraft a = aircraft();
  a.controller->pitch = 1;
  run(2.0f);
  const Vec3 up = a.position();
  EXPECT_GT(up.y, 12.0f);
  EXPECT_LT(std::hypot(up.x, up.z), 0.3f) << "straight up, not forwards";
  EXPECT_NEAR(a.attitude().pitch, 0, 1.0f) << "a hover lift keeps the nose level";

  a.controller->pitch = 0;
  run(2.0f);
  // The climb does not end at once, so the height may lie from 0.5 m below to 2.5 m above where
  // the stick was released.
  EXPECT_NEAR(a.position().y, up.y + 1.0f, 1.5f) << "holds its height once the climb eases off";
  run(2.0f);
  EXPECT_LT(a.speed(), 0.05f) << "hovers still, no stall and no fall";
}

TEST_F(FlightTest, ClimbsWhenTheNoseIsPulledUpAtSpeed) {
  Aircraft a = aircraft({0, 30, 0});
  a.controller->throttle = 1;
  run(5.0f);
  const float y = a.position().y;
  EXPECT_NEAR(y, 30, 0.5f) << "level flight at speed";
  a.controller->pitch = 1;
  run(0.5f);
  EXPECT_GT(a.attitude().pitch, 20.0f);
  run(1.5f);
  // The stick is still held fully back, so the nose has to stop at its limit by itself, with half
  // a degree allowed.
  EXPECT_LE(a.attitude().pitch, a.controller->maxPitch + 0.5f);
  EXPECT_GT(a.position().y, y + 40);
}

TEST_F(FlightTest, ABankedTurnKeepsItsHeight) {
  Aircraft a = aircraft({0, 50, 0});
  a.controller->throttle = 1;
  run(4.0f);
  const float heading = a.attitude().heading;
  a.controller->roll = 1;
  // Both start out of reach, so the first sample sets them.
  float lowest = 1e9f, highest = -1e9f;
  // Height is sampled all through the turn, because the final height alone would hide a dip that
  // was made good again.
  run(3.0f, [&](float) {
    lowest = std::min(lowest, a.position().y);
    highest = std::max(highest, a.position().y);
  });
  EXPECT_GT(a.attitude().bank, 40.0f) << "right stick banks right";
  EXPECT_GT(headingChange(heading, a.attitude().heading), 90.0f);
  EXPECT_LT(highest - 50.0f, 0.3f);
  EXPECT_LT(50.0f - lowest, 0.3f);
}

TEST_F(FlightTest, SpeedStaysWithinItsLimits) {
  struct Case {
    const char* name;
    bool boost;
    float pitch;
    float limit;
  };
  // Belongs to no object; it only supplies the default limits, so the cases follow when a default
  // changes.
  FlightController defaults;
  for (Case c : {Case{"cruise", false, 0, defaults.maxSpeed}, Case{"boost", true, 0, defaults.boostSpeed},
                 Case{"boosted dive", true, -1, defaults.diveSpeed}}) {
    SCOPED_TRACE(c.name);
    reset();
    Aircraft a = aircraft({0, 2000, 0});
    a.controller->throttle = 1;
    a.controller->boost = c.boost;
    a.controller->pitch = c.pitch;
    float fastest = 0;
    run(12.0f, [&](float) { fastest = std::max(fastest, a.speed()); });
    EXPECT_LE(fastest, c.limit * 1.01f);
    // A craft that never came near its limit would pass the check above, so it must also end
    // within 3% of it.
    EXPECT_GT(a.speed(), c.limit * 0.97f);
  }
}

TEST_F(FlightTest, ReleasedSticksLevelTheWingsAndTheNose) {
  Aircraft a = aircraft({0, 100, 0});
  a.controller->throttle = 1;
  a.controller->roll = -1;
  a.controller->pitch = 1;
  run(3.0f);
  EXPECT_LT(a.attitude().bank, -30.0f);
  EXPECT_GT(a.attitude().pitch, 30.0f);
  a.controller->roll = 0;
  a.controller->pitch = 0;
  run(3.0f);
  EXPECT_NEAR(a.attitude().bank, 0, 2.0f);
  EXPECT_NEAR(a.attitude().pitch, 0, 2.0f);
}

// A 300 km/h dive at a thin roof, and the same speed flat into a thin wall: continuous detection
// stops the body at the face; it never comes out on the other side.
TEST_F(FlightTest, AFastDiveStopsAtTheFaceOfWhatItHits) {
  struct Case {
    const char* name;
    Vec3 wallAt, wallSize;
    float pitchDegrees;  // of the nose, down
    Vec3 start;
  };
  // From 70 m up, a dive at 45 degrees drops 60 m while it goes 60 m forward, so it meets the roof
  // at its centre, (0, 10, 60).
  for (Case c : {Case{"roof", {0, 10, 60}, {60, 0.3f, 60}, 45, {0, 70, 0}},
                 Case{"wall", {0, 20, 60}, {60, 60, 0.2f}, 0, {0, 20, 0}}}) {
    SCOPED_TRACE(c.name);
    reset();
    staticBox("Obstacle", c.wallAt, c.wallSize);
    Aircraft a = aircraft(c.start);
    const Quat nose = Quat::angleAxis(c.pitchDegrees, Vec3::right());
    a.object->transform().setRotation(nose);
    // 300 km/h is 83.3 m/s, or 0.83 m in a hundredth of a second: more than the 0.3 m roof or the
    // 0.2 m wall, so a test of the end position of each step could miss them.
    a.body->velocity = nose * Vec3::forward() * (300.0f / 3.6f);
    a.controller->throttle = 1;
    a.controller->boost = true;
    a.controller->pitch = c.pitchDegrees > 0 ? -1.0f : 0.0f;
    // The limit equals the starting angle, so full stick holds the 45 degree dive without making
    // it steeper.
    a.controller->maxPitch = c.pitchDegrees;
    float fastest = 0;
    run(2.0f, [&](float) { fastest = std::max(fastest, a.speed() * 3.6f); });
    EXPECT_GT(fastest, 290.0f);
    const Vec3 p = a.position();
    // The height tells the cases apart: the roof is 0.3 high, the wall 60.
    if (c.wallSize.y < 1) {
      EXPECT_GT(p.y, c.wallAt.y) << "above the roof";
    } else {
      EXPECT_LT(p.z + 2.3f, c.wallAt.z) << "in front of the wall";
    }
    EXPECT_LT(a.speed(), 20.0f) << "stopped by it";
  }
}

// The player's way onto a pad: up, over, and down until the body rests on it.
TEST_F(FlightTest, LandsOnAPad) {
  ground();
  staticBox("Pad", {0, 4.5f, 40}, {10, 1, 10});  // its top at 5 m
  Aircraft a = aircraft();
  run(8.0f, [&](float) {
    const Vec3 p = a.position();
    FlightController& c = *a.controller;
    // Climbs while below 12 m and short of z = 30, sinks within 1.5 m of the pad's centre, and
    // otherwise leaves the stick centred.
    c.pitch = p.y < 12 && p.z < 30 ? 1.0f : (std::fabs(p.z - 40) < 1.5f ? -1.0f : 0.0f);
    // The distance left to the pad's centre, less what the craft covers in 1.2 s. At z = 30 and 10
    // m/s this is 40 - 30 - 12 = -2, so it brakes before it arrives. Between -0.5 and 0.5 neither
    // throttle nor brake is used, which keeps the two from alternating.
    const float along = 40 - p.z - a.body->velocity.z * 1.2f;
    c.throttle = along > 0.5f ? 0.4f : 0.0f;
    c.brake = along < -0.5f ? 1.0f : 0.0f;
  });
  EXPECT_NEAR(a.position().z, 40, 2.0f);
  EXPECT_NEAR(a.position().y, 5.0f, 0.1f) << "resting on the pad";
  EXPECT_LT(a.speed(), 0.5f);
  EXPECT_NEAR(a.attitude().bank, 0, 1.0f);
}

TEST_F(FlightTest, TwoRunsOfTheSameInputsFlyTheSamePathBitForBit) {
  // Both flights start from reset() and build the same scene in the same order; state carried over
  // from the first could part the paths.
  auto flight = [&] {
    reset();
    ground();
    staticBox("Tower", {5, 20, 120}, {10, 40, 10});
    Aircraft a = aircraft();
    std::vector<float> trace;
    run(12.0f, [&](float t) {
      // The inputs depend on the run's time alone, so both flights get the same ones at the same
      // steps.
      a.controller->pitch = t < 1.5f ? 1.0f : std::sin(t);
      a.controller->throttle = t > 1.0f ? 1.0f : 0.0f;
      a.controller->roll = std::cos(t * 0.7f);
      a.controller->yaw = t > 6 ? -0.5f : 0.0f;
      a.controller->boost = t > 4 && t < 6;
      const Vec3 p = a.position();
      const Quat q = a.object->transform().rotation();
      trace.insert(trace.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    });
    return trace;
  };
  const std::vector<float> first = flight(), second = flight();
  // Checked first, since memcmp takes its length from the first trace and would read past the end
  // of a shorter second one.
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes allows no tolerance: a difference in the last bit of one float, or 0 against
  // -0, fails.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST_F(FlightTest, ADisabledControllerLeavesAPlainBody) {
  Aircraft a = aircraft({0, 20, 0});
  a.controller->throttle = 1;
  run(2.0f);
  a.controller->setEnabled(false);
  const float speed = a.speed();
  run(1.0f);
  EXPECT_LT(a.speed(), speed * 0.5f) << "only the body's drag acts";
  // The component is still on the aircraft, but a disabled controller no longer counts as the
  // active one.
  EXPECT_EQ(FlightController::active(scene()), nullptr);
}

}  // namespace
}  // namespace mf::test
