// The flying car's and the air enemies' death hooks, on a flying level of the real gameplay scene.
#include "combat/DamageManager.h"
#include "combat/EnemyOnDead.h"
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

TEST_F(FlightDeaths, AnAirEnemyDownCountsAKillAndATargetAndWakesTheNext) {
  enter(8);  // a drone, then a rooftop gun
  startMission();
  mf::SceneObject& drone = at("/Level08/EnemyChain/Drone1");
  ASSERT_TRUE(drone.activeInHierarchy());
  EXPECT_FALSE(active("/Level08/EnemyChain/RoofGun1"));
  auto& damage = *drone.getComponent<DamageManager>();
  const int worth = drone.getComponent<EnemyOnDead>()->score;
  const int targets = manager().remaintargets;
  const mf::Ref<mf::SceneObject> car(at("/Player/FlyingCar"));
  damage.ApplyDamage(damage.HP - 1, car);
  EXPECT_EQ(score().Killed, 0);
  damage.ApplyDamage(1, car);
  damage.ApplyDamage(50, car);  // a dead enemy takes no more hits, so it counts once
  EXPECT_EQ(score().Score, worth);
  EXPECT_EQ(score().Killed, 1);
  EXPECT_EQ(manager().remaintargets, targets - 1);
  EXPECT_TRUE(active("/Level08/EnemyChain/RoofGun1"));
}

}  // namespace
}  // namespace combat_test
