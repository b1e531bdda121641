// The flying car's and the air enemies' death hooks, on a flying level of the real gameplay scene.
#include "combat/DamageManager.h"
#include "combat/GameManager.h"
#include "gameplay_fixture.h"

namespace combat_test {
namespace {

class FlightDeaths : public gameplay_test::GameplayScene {
protected:
  void SetUp() override {
    enter(6);  // starts as the flying car
    startMission();
    DamageManager::playerHP = 3000;
  }
  GameManager& score() { return *at("/GameManager").getComponent<GameManager>(); }
  DamageManager& flyingCar() { return *at("/Player/FlyingCar").getComponent<DamageManager>(); }
};

TEST_F(FlightDeaths, TheFlyingCarGoingDownEndsTheFlightGameThenFailsTheMission) {
  const std::string gameOver = "/Canvas/HUD/Controls/FlyingCarControls/Instruments/GameOver";
  ASSERT_TRUE(active("/Player/FlyingCar"));
  EXPECT_FALSE(active(gameOver));
  flyingCar().ApplyDamage(2999, {});
  world.frame(gameplay_test::kFrame);
  EXPECT_FALSE(active(gameOver)) << "still flying with 1 point left";
  flyingCar().ApplyDamage(1, {});
  world.frame(gameplay_test::kFrame);
  EXPECT_TRUE(at(gameOver).activeSelf()) << "the HUD shows the game over";
  EXPECT_FALSE(active("/Canvas/FailPanel"));
  run(2.1f);
  EXPECT_TRUE(active("/Canvas/FailPanel"));
  EXPECT_EQ(score().Killed, 0) << "the player's own death is no kill";
}

}  // namespace
}  // namespace combat_test
