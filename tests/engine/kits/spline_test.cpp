/*
 * Checks a Catmull-Rom path as plain geometry, then a follower component that carries an object
 * along such a path while a world advances its frames. Most follower tests share one straight
 * route of 30 units along x, so the car's x reads directly as distance travelled: at speed 5 it
 * gains 5 a second. Time passes only through world.frame, in steps of 0.1 s, so the number of
 * frames is part of every expected position.
 */
#include "engine/kits/spline/spline_follower.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace mf {
namespace {

TEST(CatmullRomPath, PassesThroughEveryPointAndWalksByArcLength) {
  spline::CatmullRomPath open({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, false);
  spline::CatmullRomPath closed({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
  // Stops at three because the open path has three segments for its four points; its last point is
  // no segment's start and is checked through pointAt.
  for (int i = 0; i < 3; ++i) {
    const Vec3 want = std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}[static_cast<std::size_t>(i)];
    EXPECT_LT(distance(open.segmentPoint(i, 0), want), 1e-5f);
    EXPECT_LT(distance(closed.segmentPoint(i, 0), want), 1e-5f);
  }
  EXPECT_LT(distance(open.pointAt(open.length()), {0, 0, 10}), 1e-4f);
  EXPECT_LT(distance(open.pointAt(1e6f), {0, 0, 10}), 1e-4f) << "an open path clamps";
  EXPECT_LT(distance(closed.pointAt(closed.length()), {0, 0, 0}), 1e-3f) << "a closed path wraps";
  EXPECT_GT(closed.length(), open.length());
  // Equal steps of arc length are equal steps along the curve.
  const float step = open.length() / 50;
  for (int i = 0; i < 50; ++i)
    EXPECT_NEAR(distance(open.pointAt(step * i), open.pointAt(step * (i + 1))), step, step * 0.02f);
}

class Follower : public ::testing::Test {
protected:
  World world;
  SceneObject& car = world.scene().createObject("car");
  SplineFollower& follower = car.addComponent<SplineFollower>();

  Follower() {
    follower.points = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
    follower.loop = false;
    follower.speed = 5;
  }
  void seconds(float s) {
    // Rounds to the nearest frame, since 0.1 has no exact float value and plain truncation could
    // lose a frame: 0.9 s must give 9.
    for (int i = 0; i < static_cast<int>(s / 0.1f + 0.5f); ++i) world.frame(0.1f);
  }
  float x() const { return car.transform().position().x; }
};

TEST_F(Follower, MovesAtItsSpeedAndFacesAlongThePath) {
  world.frame(0.1f);  // start places it at 0, then the first update moves it
  seconds(0.9f);
  EXPECT_NEAR(x(), 5.0f, 0.05f);
  EXPECT_NEAR(angleBetween(car.transform().rotation(), Quat::lookRotation({1, 0, 0})), 0.0f, 0.5f);
  seconds(10);
  EXPECT_NEAR(x(), 30.0f, 1e-3f);
  EXPECT_TRUE(follower.finished());
}

TEST_F(Follower, PauseHoldsUntilResumedAndATimedPauseEndsByItself) {
  seconds(1);
  const float at = x();
  follower.pause(0);
  seconds(3);
  EXPECT_EQ(x(), at);
  EXPECT_TRUE(follower.isPaused());
  follower.resume();
  seconds(1);
  EXPECT_NEAR(x(), at + 5.0f, 0.05f);

  follower.pause(0.5f);
  seconds(0.5f);
  EXPECT_FALSE(follower.isPaused());
  seconds(1);
  // Counted from the first reading: 5 for the resumed second and 5 for this one. The half second
  // of the timed pause adds nothing.
  EXPECT_NEAR(x(), at + 10.0f, 0.05f);
}

TEST_F(Follower, PausedGameStopsItAndTheTimedPauseClock) {
  seconds(1);
  const float at = x();
  follower.pause(1.0f);
  world.time().timeScale = 0;
  seconds(5);
  EXPECT_TRUE(follower.isPaused());
  world.time().timeScale = 1;
  // This second uses up the pause, which is still whole because the five frozen seconds took
  // nothing from it. Only the next one moves the car, by 5.
  seconds(1);
  seconds(1);
  EXPECT_NEAR(x(), at + 5.0f, 0.05f);
}

TEST_F(Follower, LoopsRoundClosedPathsOfObjectNodes) {
  Scene& s = world.scene();
  SceneObject& route = s.createObject("route");
  const Vec3 corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
  SceneObject& bus = s.createObject("bus");
  SplineFollower& f = bus.addComponent<SplineFollower>();
  for (const Vec3& c : corners) {
    SceneObject& n = s.createObject("node", &route);
    n.transform().setPosition(c);
    f.nodes.push_back(Ref<SceneObject>(n));
  }
  f.loop = true;
  // A 0.1 s frame covers 100 units, more than a whole lap of this square with sides of 10, so the
  // wrap has to remove full laps and keep distance below the length.
  f.speed = 1000;  // many laps in a few frames
  seconds(1);
  EXPECT_GE(f.distance, 0.0f);
  EXPECT_LT(f.distance, f.path().length());
  EXPECT_LT(distance(bus.transform().position(), f.path().pointAt(f.distance)), 1e-4f);
}

}  // namespace
}  // namespace mf
