// Every shipped level's coin goal, against what the loaded level really holds: a player who fights
// every counted enemy and picks up three coins in four must reach it, and one who only fights must
// not (the goal would then reward nothing but the fight).
#include "combat/BuildingTarget.h"
#include "combat/DamageManager.h"
#include "engine/core/transform.h"
#include "gameplay_fixture.h"
#include "objectives/pickup_rules.h"

namespace gameplay_test {
namespace {

struct Holdings {
  int kills = 0;  // the rewards of every counted enemy and building target
  int coins = 0;  // the value of every coin pickup
};

void add(const mf::SceneObject& o, Holdings& h) {
  if (o.compareTag("coin")) h.coins += objectives::kCoinValue;
  // Extra enemies pay nothing, and traffic pays again every time it comes back: neither is a
  // coin the level holds.
  if (auto* damage = o.getComponent<DamageManager>())
    if (!o.compareTag("Extra") && !o.compareTag("TrafficCar") && !o.compareTag("Player")) h.kills += damage->rewardcoins;
  if (auto* building = o.getComponent<BuildingTarget>()) h.kills += building->rewardcoins;
  for (const mf::Transform* child : o.transform().children()) add(child->object(), h);
}

TEST_F(GameplayScene, EveryCoinGoalTakesTheFightAndMostOfTheCoins) {
  for (int level = 1; level <= 40; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    enter(level);
    Holdings h;
    add(*manager().currentlevelz, h);
    add(at("/Pickups"), h);
    const int goal = manager().targetcoins[level - 1];
    EXPECT_GE(h.coins, 1000) << "too few coins laid out to make collecting matter";
    EXPECT_LE(goal, h.kills + h.coins * 3 / 4) << h.kills << " in rewards, " << h.coins << " in coins";
    EXPECT_GT(goal, h.kills) << "the fight alone reaches it";
  }
}

}  // namespace
}  // namespace gameplay_test
