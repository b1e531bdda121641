// fly-to: the runner flies the flying car like a player, through the input axes, over what stands
// in the way, and holds it hovering within the radius of the target.
#include <cmath>

#include "../engine/kits/flight/flight_fixture.h"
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

}  // namespace
}  // namespace mf::test
