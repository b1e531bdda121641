// A breakable building counted as one of a level's targets: its break counts down the targets and
// pays its coins once, however many blasts land on it or after it, and it leaves the enemy chain
// alone, since it is no link of it.
#include "combat/BuildingTarget.h"
#include "combat_fixture.h"
#include "engine/kits/destructible/destructible.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/levelmanager_KT.h"

namespace combat_test {
namespace {

TEST_F(CombatScene, ABuildingTargetCountsOnceWhateverHitsItAfterTheFirstBreak) {
  mf::SceneObject& depot = world.scene().createObject("Depot");
  depot.setTag("Building");
  depot.transform().setPosition({30, 0, 30});
  depot.addComponent<mf::render::MeshRenderer>().size = {6, 4, 6};
  depot.addComponent<mf::BoxCollider>().setSize({6, 4, 6});
  auto& building = depot.addComponent<mf::Destructible>();
  building.health = 300;
  depot.addComponent<BuildingTarget>().rewardcoins = 400;
  world.frame(gameplay_test::kFrame);
  levelmanager_KT& manager = *levelmanager_KT::instance;
  const int targets = manager.remaintargets;
  const int coins = manager.coinsearned;
  ASSERT_FALSE(at("/Level02/EnemyChain/Soldier2").activeSelf());

  building.ApplyDamage(1000, {});  // before it is readied: nothing breaks, nothing counts
  EXPECT_FALSE(building.broken());
  EXPECT_EQ(manager.remaintargets, targets);

  building.initialise();
  building.ApplyDamage(200, {});
  EXPECT_EQ(manager.remaintargets, targets) << "hurt, not broken";
  // Two blasts on one step, the first of which breaks it, then a hit on the rubble.
  building.ApplyDamage(200, {});
  building.ApplyDamage(200, {});
  world.frame(gameplay_test::kFrame);
  building.ApplyDamage(500, {});
  building.breakApart({30, 0, 30});
  world.frame(gameplay_test::kFrame);

  EXPECT_TRUE(building.broken());
  EXPECT_EQ(manager.remaintargets, targets - 1);
  EXPECT_EQ(manager.coinsearned, coins + 400);
  EXPECT_TRUE(depot.activeSelf()) << "the building stays to show its pieces";
  EXPECT_FALSE(at("/Level02/EnemyChain/Soldier2").activeSelf()) << "no enemy woken early";
}

}  // namespace
}  // namespace combat_test
