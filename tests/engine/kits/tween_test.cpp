/*
 * Starts tweens from key tables, advances them with world.frame and reads the object's transform
 * between frames. The fixture installs the tween system in its world before a test body runs;
 * moveTo and rotateTo then report whether their table was accepted. Expected values follow from
 * the summed frame time and the easing curve. The last test checks the curves and their names
 * without a world.
 */
#include "engine/kits/tween/tween.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/kits/tween/ease.h"

namespace mf {
namespace {

class TweenTest : public ::testing::Test {
protected:
  // The world is declared further down but already exists here, because members are built before
  // the constructor body runs.
  TweenTest() { tween::install(world); }
  void run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world.frame(dt);
  }
  World world;
  Scene& scene = world.scene();
  SceneObject& parent = scene.createObject("parent");
  SceneObject& panel = scene.createObject("panel", &parent);
};

TEST_F(TweenTest, ElasticSlideInOvershootsThenSettlesOnTwentyThree) {
  // The offset parent keeps local and world values apart: 23 taken as a world x would leave the
  // panel at local x -77.
  parent.transform().setPosition({100, 0, 0});
  panel.transform().setLocalPosition({-112, 5, 3});
  ASSERT_TRUE(Tween::moveTo(panel, {{"x", 23.0f}, {"time", 0.5f}, {"islocal", true}, {"easeType", "easeOutElastic"}}));
  float highest = -1000;
  // 24 frames of 0.02 s reach 0.48 s, so the tween is still running. The next frame must land on
  // exactly 23, not on a value the curve merely comes near.
  for (int i = 0; i < 24; ++i) {
    world.frame(0.02f);
    highest = std::max(highest, panel.transform().localPosition().x);
    // Only x is in the table, so the other two axes must keep their exact values in every frame.
    EXPECT_EQ(panel.transform().localPosition().y, 5.0f);
    EXPECT_EQ(panel.transform().localPosition().z, 3.0f);
  }
  EXPECT_GT(highest, 23.5f) << "elastic ease-out overshoots the target";
  EXPECT_TRUE(Tween::isRunning(panel)) << "0.48 s of a 0.5 s tween";
  world.frame(0.02f);
  EXPECT_EQ(panel.transform().localPosition().x, 23.0f);
  EXPECT_FALSE(Tween::isRunning(panel));
  run(5, 0.02f);
  EXPECT_EQ(panel.transform().localPosition().x, 23.0f);
}

TEST_F(TweenTest, LinearMoveInWorldSpaceReachesItsValuesOnTime) {
  parent.transform().setPosition({100, 0, 0});
  panel.transform().setLocalPosition({0, 0, 0});
  // Without islocal the target is a world position, so 110 less the parent's 100 leaves local x at
  // 10. The key is written easeType in the test above and easetype here: its case does not matter.
  ASSERT_TRUE(Tween::moveTo(panel, {{"x", 110.0f}, {"time", 1.0f}, {"easetype", "linear"}}));
  for (float expected : {102.5f, 105.0f, 107.5f, 110.0f}) {
    world.frame(0.25f);
    EXPECT_NEAR(panel.transform().position().x, expected, 1e-4f);
  }
  EXPECT_NEAR(panel.transform().localPosition().x, 10.0f, 1e-4f);
  EXPECT_FALSE(Tween::isRunning(panel));
}

TEST_F(TweenTest, RotateToTurnsTheShortWayOnTheNamedAxisOnly) {
  // The short way is 20 degrees and the long way 340. Turning the long way would show 180 at half
  // time.
  panel.transform().setLocalEulerAngles({0, 350, 0});
  ASSERT_TRUE(Tween::rotateTo(panel, {{"y", 10}, {"time", 1.0f}, {"islocal", true}}));
  run(2, 0.25f);
  EXPECT_NEAR(angleBetween(panel.transform().localRotation(), Quat::fromEulerDegrees(0, 0, 0)), 0.0f, 0.05f)
      << "halfway from 350 to 10 the short way is 0";
  run(2, 0.25f);
  EXPECT_NEAR(angleBetween(panel.transform().localRotation(), Quat::fromEulerDegrees(0, 10, 0)), 0.0f, 0.05f);
}

TEST_F(TweenTest, ANewTweenReplacesTheRunningOne) {
  ASSERT_TRUE(Tween::moveTo(panel, {{"x", 10.0f}, {"time", 1.0f}, {"islocal", true}}));
  run(2, 0.25f);  // x = 5
  // The door toggled mid-swing: the new tween starts from where the old one left it.
  ASSERT_TRUE(Tween::moveTo(panel, {{"x", -10.0f}, {"time", 1.0f}, {"islocal", true}}));
  run(2, 0.25f);
  // The replacement runs from 5 to -10, a change of -15, so half its time gives 5 - 7.5 = -2.5.
  // Starting from the original 0 would give -5.
  EXPECT_NEAR(panel.transform().localPosition().x, -2.5f, 1e-4f);
  run(2, 0.25f);
  EXPECT_NEAR(panel.transform().localPosition().x, -10.0f, 1e-4f);
  run(4, 0.25f);
  EXPECT_NEAR(panel.transform().localPosition().x, -10.0f, 1e-4f) << "the first tween must not come back";
}

TEST_F(TweenTest, PausedGameAndInactiveObjectHoldTheTween) {
  ASSERT_TRUE(Tween::moveTo(panel, {{"x", 10.0f}, {"time", 1.0f}, {"islocal", true}}));
  world.time().timeScale = 0;
  // 2.5 s of frames in each hold, well over the 1 s duration, so a tween that kept running would
  // have finished.
  run(10, 0.25f);
  EXPECT_EQ(panel.transform().localPosition().x, 0.0f);
  world.time().timeScale = 1;
  panel.setActive(false);
  run(10, 0.25f);
  EXPECT_EQ(panel.transform().localPosition().x, 0.0f);
  panel.setActive(true);
  // Half a second gives half the way, which shows that neither hold used up any of the duration.
  run(2, 0.25f);
  EXPECT_NEAR(panel.transform().localPosition().x, 5.0f, 1e-4f);
}

TEST_F(TweenTest, ZeroTimeSetsAtOnce) {
  ASSERT_TRUE(Tween::moveTo(panel, {{"z", 4}, {"time", 0.0f}, {"islocal", true}}));
  // No frame has run yet, so the value is written inside moveTo itself.
  EXPECT_EQ(panel.transform().localPosition().z, 4.0f);
  EXPECT_FALSE(Tween::isRunning(panel));
}

TEST_F(TweenTest, BadTablesStartNothingAndNameTheKey) {
  // Each table has one faulty entry beside a usable one or alone, and the log must name its key.
  // The integer 1 is refused for islocal, although integers are accepted as numbers, as with z
  // above.
  struct Case {
    Tween::Table table;
    std::string logged;
  } cases[] = {
      {{{"x", 1.0f}, {"speed", 2.0f}}, "unknown key \"speed\""},
      {{{"x", 1.0f}, {"easetype", "easeInBounce"}}, "for \"easetype\""},
      {{{"x", "far"}}, "for \"x\""},
      {{{"x", 1.0f}, {"time", -1.0f}}, "for \"time\""},
      {{{"x", 1.0f}, {"islocal", 1}}, "for \"islocal\""},
  };
  for (const Case& c : cases) {
    // A new capture for each table, so the count of one line belongs to this case alone.
    log::Capture capture;
    EXPECT_FALSE(Tween::moveTo(panel, c.table));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find(c.logged), std::string::npos) << capture.lines()[0];
    EXPECT_FALSE(Tween::isRunning(panel));
  }
}

TEST(Ease, CurvesStartAtZeroAndEndAtOne) {
  // Compared exactly, because a tween that ends must sit on its target without a remainder from
  // the curve.
  for (auto e : {tween::Ease::Linear, tween::Ease::EaseOutElastic}) {
    EXPECT_EQ(tween::evaluate(e, 0), 0.0f);
    EXPECT_EQ(tween::evaluate(e, 1), 1.0f);
  }
  EXPECT_EQ(tween::easeFromName("EASEOUTELASTIC"), tween::Ease::EaseOutElastic);
  EXPECT_FALSE(tween::easeFromName("easeOutExpo"));
}

}  // namespace
}  // namespace mf
