// The small companions of the damage behaviour: timed removal and the flight game's score.
#include <gtest/gtest.h>

#include "combat/DeadTime.h"
#include "combat/DestroyThis.h"
#include "combat/GameManager.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace combat_test {
namespace {

constexpr float kFrame = 0.02f;

void run(mf::World& world, float seconds) {
  for (int n = static_cast<int>(seconds / kFrame + 0.5f); n > 0; --n) world.frame(kFrame);
}

TEST(DeadTime, HidesAfterItsLifetimeAndGoesAfterTwice) {
  mf::World world;
  mf::SceneObject& wreck = world.scene().createObject("Wreck");
  wreck.addComponent<DeadTime>().LifeTime = 3;
  const mf::Ref<mf::SceneObject> ref(wreck);
  run(world, 2.96f);
  EXPECT_TRUE(wreck.activeSelf());
  run(world, 0.06f);
  EXPECT_FALSE(wreck.activeSelf());
  run(world, 2.9f);
  EXPECT_TRUE(ref.get());
  run(world, 0.16f);  // the hiding came in the frame at 3 s, so the end comes a frame after 6 s
  EXPECT_FALSE(ref.get());
}

TEST(DestroyThis, GoesAfterThreeSeconds) {
  mf::World world;
  mf::SceneObject& spark = world.scene().createObject("Spark");
  spark.addComponent<DestroyThis>();
  const mf::Ref<mf::SceneObject> ref(spark);
  run(world, 2.96f);
  EXPECT_TRUE(ref.get());
  run(world, 0.06f);
  EXPECT_FALSE(ref.get());
  EXPECT_EQ(world.scene().pendingCallCount(), 0u);
}

TEST(GameManager, CountsEveryScoreAsAKill) {
  mf::World world;
  auto& gm = world.scene().createObject("Flight").addComponent<GameManager>();
  gm.Score = 7;
  world.frame(kFrame);
  EXPECT_EQ(gm.Score, 0);
  gm.AddScore(150);
  gm.AddScore(50);
  EXPECT_EQ(gm.Score, 200);
  EXPECT_EQ(gm.Killed, 2);
  gm.GameOver();  // no flight HUD in this scene: nothing happens
}

}  // namespace
}  // namespace combat_test
