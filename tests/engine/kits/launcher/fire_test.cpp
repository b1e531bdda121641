// When a launcher shoots: its interval, magazine and reload, its spread, and a missing template.
#include <cmath>

#include "launcher_fixture.h"

namespace mf::test {
namespace {

// Calls fire() every frame for `seconds` and returns the times at which a shot left.
std::vector<double> holdFire(LauncherTest& t, World& world, Launcher& gun, float seconds) {
  // fire() is tried before the frame advances, so each recorded time is that of the frame in which
  // the shot left. Intervals are therefore seen in steps of 0.02 s.
  std::vector<double> shots;
  for (int n = static_cast<int>(seconds / 0.02f + 0.5f); n > 0; --n) {
    if (gun.fire()) shots.push_back(world.time().time);
    world.frame(0.02f);
  }
  (void)t;
  return shots;
}

TEST_F(LauncherTest, HeldFireKeepsTheIntervalAndReloadsAnEmptyMagazine) {
  gun->fireInterval = 0.1f;
  gun->magazine = 5;
  gun->reloadTime = 1.0f;
  wall({0, 1, 15}, {10, 10, 1});
  const std::vector<double> shots = holdFire(*this, world, *gun, 3.0f);
  // Eleven shots take in two reloads: five shots span 0.4 s and a reload 1.0 s, so the eleventh
  // leaves at about 2.8 s of the 3 s.
  ASSERT_GE(shots.size(), 11u);
  for (std::size_t i = 1; i < shots.size(); ++i) {
    const double gap = shots[i] - shots[i - 1];
    // Shots 0 to 4 empty the first magazine, so the gap before shot 5, and before every later
    // multiple of 5, is a reload. The upper limits leave room for a shot that has to wait for the
    // next frame.
    if (i % 5 == 0) {
      EXPECT_GE(gap, 1.0 - 1e-6) << "shot " << i << " came before the reload ended";
      EXPECT_LT(gap, 1.05);
    } else {
      EXPECT_GE(gap, 0.1 - 1e-6) << "shot " << i;
      EXPECT_LT(gap, 0.125) << "shot " << i;
    }
  }
}

TEST_F(LauncherTest, AMagazineOfZeroNeverReloads) {
  gun->fireInterval = 0.1f;
  gun->magazine = 0;
  wall({0, 1, 15}, {10, 10, 1});
  // Two seconds at 0.1 s make about 20 shots; 19 allows for one lost to frame rounding.
  EXPECT_GE(holdFire(*this, world, *gun, 2.0f).size(), 19u);
  EXPECT_FALSE(gun->reloading());
}

TEST_F(LauncherTest, WithoutAProjectileItLogsOnceAndNeverFires) {
  gun->projectile = {};
  for (int i = 0; i < 10; ++i) {
    EXPECT_FALSE(gun->fire());
    world.frame(kFrame);
  }
  int lines = 0;
  // The comparison adds 1 for an exact match and 0 otherwise, so this counts the message over ten
  // failed attempts.
  for (const auto& l : logs.lines()) lines += l == "Launcher on /Shooter/Gun has no projectile to fire";
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(gun->shotsFired(), 0);
}

TEST_F(LauncherTest, ShotsScatterWithinTheSpreadAndNoFurther) {
  gun->projectilesPerShot = 200;
  gun->spread = 5;
  ASSERT_TRUE(gun->fire());
  SceneObject* pool = scene.find("/LauncherPool");
  ASSERT_NE(pool, nullptr);
  float widest = 0;
  // No frame has run since fire(), so all 200 projectiles are still in the pool at their launch
  // rotation. The gun is unrotated, so the angle to world forward is the scatter.
  for (Transform* c : pool->transform().children()) {
    // Rounding can push the dot product just past 1, where acos would return NaN.
    const float cosine = std::clamp(dot(c->forward(), Vec3::forward()), -1.0f, 1.0f);
    widest = std::max(widest, std::acos(cosine) * kRadToDeg);
  }
  EXPECT_EQ(pool->transform().childCount(), 200);
  EXPECT_LE(widest, 5.01f);
  EXPECT_GT(widest, 3.0f) << "200 shots should fill the cone";
}

TEST_F(LauncherTest, AWarmPoolFiresWithoutNewCopies) {
  gun->fireInterval = 0.02f;
  gun->magazine = 0;
  wall({0, 1, 10}, {10, 10, 1});
  holdFire(*this, world, *gun, 1.0f);
  // A bullet at 200 m/s needs about 0.05 s to reach the wall, so with one shot a frame only a few
  // are in the air at once. That bounds the number of copies.
  const std::size_t warm = kit().copies(*gun->projectile);
  EXPECT_GT(warm, 0u);
  EXPECT_LT(warm, 10u) << "spent bullets go back to the pool";
  const int before = gun->shotsFired();
  holdFire(*this, world, *gun, 2.0f);
  // 100 frames with an interval of one frame allow about 100 shots, and none of them may add a
  // copy.
  EXPECT_GT(gun->shotsFired() - before, 90);
  EXPECT_EQ(kit().copies(*gun->projectile), warm);
}

}  // namespace
}  // namespace mf::test
