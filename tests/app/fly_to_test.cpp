// fly-to: the runner flies the flying car like a player, through the input axes, over what stands
// in the way, and holds it hovering within the radius of the target.
#include <cmath>

#include "../engine/kits/flight/flight_fixture.h"
#include "app/runner/fly_to.h"
#include "app/runner/runner.h"
#include "play_script.h"
#include "engine/kits/flight/player_controller.h"

namespace mf::test {
namespace {

class FlyTo : public FlightTest {
protected:
  void setUp() {
    reset();
    ground();
    plane = aircraft();
    plane.object->addComponent<FlightPlayerController>();
  }
  SceneObject& target(Vec3 at) { return targetAt(scene(), at); }
  int play(const std::string& text, std::string& err) { return playScript(world(), text, err); }
  Aircraft plane;
};

TEST_F(FlyTo, ReachesPointsAroundAndAboveAndLandsOnARoofBehindATower) {
  struct Case {
    const char* name;
    Vec3 at;
    float radius;
    bool tower;  // a 35 m tower halfway
  };
  for (Case k : {Case{"ahead and up", {20, 30, 120}, 4, false}, Case{"behind", {0, 10, -80}, 4, false},
                 Case{"beside", {6, 2, 0}, 2, false}, Case{"over a tower onto a roof", {0, 20, 160}, 1.5f, true}}) {
    SCOPED_TRACE(k.name);
    setUp();
    if (k.tower) {
      staticBox("Tower", {0, 17.5f, 80}, {30, 35, 10});
      staticBox("Roof", {0, 10, 160}, {12, 20, 12});  // its top at 20 m
    }
    target(k.at);
    std::string err;
    EXPECT_EQ(play("fly-to /Target " + std::to_string(k.radius) + " 90\n", err), 0) << err;
    EXPECT_LE((plane.position() - k.at).length(), k.radius + 0.05f);
    EXPECT_LT(plane.speed(), 1.0f);
    // The sticks are let go, and the car holds where it was brought.
    const Vec3 there = plane.position();
    run(3.0f);
    EXPECT_LT((plane.position() - there).length(), 0.5f);
    if (k.tower) {
      EXPECT_NEAR(plane.position().y, 20, 0.1f) << "resting on the roof";
    }
  }
}

TEST_F(FlyTo, ReportsHowFarAwayItGotAndNeedsAFlyingCar) {
  setUp();
  target({0, 10, 2000});
  std::string err;
  EXPECT_EQ(play("fly-to /Target 4 5\n", err), 1);
  EXPECT_NE(err.find("expected /FlyingCar within 4 m of /Target within 5 s, found it "), std::string::npos) << err;
  plane.controller->setEnabled(false);
  EXPECT_EQ(play("fly-to /Target\n", err), 1);
  EXPECT_NE(err.find("expected an active flying car to fly to /Target, found none"), std::string::npos) << err;
}

TEST_F(FlyTo, GoToFliesTheFlyingCarAsFlyToDoes) {
  setUp();
  target({30, 12, 90});
  std::string err;
  EXPECT_EQ(play("go-to /Target 4 90\n", err), 0) << err;
  EXPECT_LE((plane.position() - Vec3{30, 12, 90}).length(), 4.05f);
  EXPECT_LT(plane.speed(), 1.0f);
}

// The fighting hover: where the sticks push from a few positions round a gun on a 20 m roof and a
// drone at 44 m (fought from a little below, so the chase view shows it over the car).
TEST(FlightFight, HoldsAHoverOffTheTargetNoseOnIt) {
  const app::FlightPilot pilot;
  const Vec3 roof{0, 20, 0}, drone{0, 44, 0};
  struct Case {
    const char* name;
    Vec3 target, at, forward;
    bool facing;            // in the sights
    int ahead, up, turn;    // the sign of throttle - brake, of pitch and of yaw
  };
  const Case cases[] = {
      {"far off, nose on it, level with the roof", roof, {0, 20, -120}, {0, 0, 1}, false, +1, +1, 0},
      {"at the standoff, over the rooftops", roof, {0, 34, -25}, {0, 0, 1}, true, 0, 0, 0},
      {"too near", roof, {0, 34, -8}, {0, 0, 1}, true, -1, 0, 0},
      {"nose pointing west of it", roof, {0, 34, -25}, {-1, 0, 0}, false, 0, 0, +1},
      {"nose pointing east of it", roof, {0, 34, -25}, {1, 0, 0}, false, 0, 0, -1},
      {"far too high", roof, {0, 70, -25}, {0, 0, 1}, false, 0, -1, 0},
      {"a little below the drone", drone, {0, 41, -25}, {0, 0, 1}, true, 0, 0, 0},
      {"level with the drone", drone, {0, 44, -25}, {0, 0, 1}, true, 0, -1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    bool facing = !k.facing;
    const app::Sticks s = pilot.engage({k.at, k.forward, Vec3::zero()}, k.target, facing);
    EXPECT_EQ(facing, k.facing);
    auto sign = [](float v) { return v > 0.05f ? 1 : v < -0.05f ? -1 : 0; };
    EXPECT_EQ(sign(s.throttle - s.brake), k.ahead);
    EXPECT_EQ(sign(s.pitch), k.up);
    EXPECT_EQ(sign(s.yaw), k.turn);
  }
}

}  // namespace
}  // namespace mf::test
