// drive-to: the runner drives the car like a player, through the throttle, brake and steering
// axes, and stops it within the radius of the target.
#include <cmath>

#include "../engine/kits/vehicle/vehicle_fixture.h"
#include "app/runner/drive_to.h"
#include "app/runner/runner.h"
#include "play_script.h"

namespace mf::test {
namespace {

class DriveTo : public VehicleTest {
protected:
  DriveTo() {
    ground();
    c = car("Car", {0, 0.8f, 0});
    run(0.5f);  // settled on its wheels
  }
  SceneObject& target(Vec3 at) { return targetAt(scene(), at); }
  int play(const std::string& text, std::string& err) { return playScript(world(), text, err); }
  Car c;
};

TEST_F(DriveTo, ReachesTargetsAheadBehindAndBesideAndStopsThere) {
  struct Case {
    Vec3 at;
    float radius;
  };
  // Ahead and off to one side, straight behind, close beside the car (inside its turning circle),
  // off to the left, behind to the left, and far ahead, with the default and tighter radii.
  for (Case k : {Case{{30, 0, 60}, 4}, Case{{0, 0, -25}, 4}, Case{{4, 0, 1}, 2}, Case{{-20, 0, 10}, 4},
                 Case{{-6, 0, -3}, 3}, Case{{0, 0, 150}, 4}}) {
    SCOPED_TRACE(testing::Message() << "target " << k.at.x << ", " << k.at.z);
    reset();
    ground();
    c = car("Car", {0, 0.8f, 0});
    run(0.5f);
    target(k.at);
    std::string err;
    const std::string radius = k.radius == 4 ? "" : " " + std::to_string(k.radius);
    ASSERT_EQ(play("drive-to /Target" + radius + "\n", err), 0) << err;
    EXPECT_LE(app::groundDistance(c.position(), k.at), k.radius);
    EXPECT_LT(c.controller->speedKmh(), 6) << "down to a crawl";
    // The pedals are let go: the axes read the keyboard again.
    EXPECT_EQ(input().axis("throttle"), 0);
    EXPECT_EQ(input().axis("steering"), 0);
    // Driven, not placed: the kit took its inputs from the axes all the way.
    EXPECT_GT(c.controller->gear(), 0);
    run(3);
    EXPECT_LE(app::groundDistance(c.position(), k.at), k.radius + 2.5f) << "it rolls to a stop";
  }
}

TEST_F(DriveTo, FailuresNameTheLineAndWhatWasFound) {
  target({0, 0, 300});
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"drive-to /Target 4 2\n", "t.txt:1: expected /Car within 4 m of /Target within 2 s, found it "},
      {"wait 0.1\ndrive-to /Nowhere\n", "t.txt:2: expected an object at /Nowhere, found none"},
  };
  for (const Case& k : cases) {
    std::string err;
    EXPECT_EQ(play(k.script, err), 1) << k.script;
    EXPECT_NE(err.find(k.message), std::string::npos) << err;
    EXPECT_EQ(input().axis("throttle"), 0) << "pedals let go after a failure";
  }
  // It drove for those 2 s, and got some way.
  EXPECT_GT(c.position().z, 5);
  EXPECT_LT(c.position().z, 60);

  c.controller->setEnabled(false);
  std::string err;
  EXPECT_EQ(play("drive-to /Target\n", err), 1);
  EXPECT_NE(err.find("t.txt:1: expected an active vehicle to drive to /Target, found none"), std::string::npos) << err;
}

TEST(DriveToScript, BadArgumentsAreNamed) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"drive-to", "drive-to takes 1 to 3 argument(s), found 0"},
      {"drive-to Target", "expected an absolute object path"},
      {"drive-to /T near", "expected a radius in metres, found \"near\""},
      {"drive-to /T -1", "expected a radius in metres"},
      {"drive-to /T 4 0", "expected a timeout in seconds, found \"0\""},
      {"drive-to /T 4 5 6", "drive-to takes 1 to 3 argument(s), found 4"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(app::parseScript("s.txt", std::string(c.line) + "\n", error)) << c.line;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " -> " << error;
  }
  std::string error;
  auto ok = app::parseScript("s.txt", "drive-to /T\ndrive-to /T 2.5 90\n", error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ok->commands[0].radius, 4.0f);
  EXPECT_EQ(ok->commands[0].timeout, 60.0);
  EXPECT_EQ(ok->commands[1].radius, 2.5f);
  EXPECT_EQ(ok->commands[1].timeout, 90.0);
}

}  // namespace
}  // namespace mf::test
