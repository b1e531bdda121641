// What a hit does: which hits count, the bars, the fire at half health.
#include "combat_fixture.h"
#include "engine/ui/slider.h"

namespace combat_test {
namespace {

TEST_F(CombatScene, WhichHitsCount) {
  struct Case {
    const char* what;
    int hp;
    int sharedHealth;  // playerHP
    int damage;
    int hpAfter;
  };
  // The pair at -1 and 0 fixes the edge of the rule: only a player health below 0 stops damage to
  // others.
  const Case cases[] = {
      {"an ordinary hit", 1000, 3000, 300, 700},
      {"a dead object takes none", -5, 3000, 300, -5},
      {"nothing is hurt while the player's health is below 0", 1000, -1, 300, 1000},
      {"a player health of exactly 0 blocks nothing", 1000, 0, 300, 700},
      {"negative damage does not heal", 500, 3000, -200, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DamageManager& d = damageable("Crate", "Enemy", c.hp);
    // Set after damageable has run the crate's first frame, so that only the hit meets this value.
    DamageManager::playerHP = c.sharedHealth;
    hit(d, c.damage);
    EXPECT_EQ(d.HP, c.hpAfter);
    world.scene().destroy(d.object());
    // playerHP is static and outlives the crate, so a leftover -1 would still be in force during
    // the next crate's first frame.
    DamageManager::playerHP = 3000;
  }
}

TEST_F(CombatScene, APlayerHitLowersTheSharedHealthAndItsBar) {
  mf::SceneObject& barObject = world.scene().createObject("Bar");
  auto& bar = barObject.addComponent<mf::ui::Slider>();
  bar.maxValue = 3000;
  bar.setValue(3000);
  // damageable gives the body 1000 HP of its own, so a hit taken from the wrong pool would show in
  // both checks below.
  DamageManager& body = damageable("Body", "Player");
  body.healthbar = mf::Ref<mf::ui::Slider>(bar);
  hit(body, 250);
  EXPECT_EQ(DamageManager::playerHP, 2750);
  EXPECT_FLOAT_EQ(bar.value(), 2750);
  EXPECT_EQ(body.HP, 1000) << "a player body's own HP is not used";
  EXPECT_EQ(body.maxHealth(), 3000);
}

TEST_F(CombatScene, AnEnemyBarShrinksByAFixedStepPerPoint) {
  DamageManager& d = damageable("Tank", "Enemy");
  mf::SceneObject& bar = world.scene().createObject("Bar", &d.object());
  bar.transform().setLocalScale({1, 0.2f, 0.1f});
  d.enemybar = mf::Ref<mf::SceneObject>(bar);
  hit(d, 300);
  const mf::Vec3 s = bar.transform().localScale();
  // 300 x 0.003333 is 0.9999, which leaves 0.0001 of the bar. The tolerance is ten times smaller
  // than that, so a bar at exactly 0 would fail.
  EXPECT_NEAR(s.x, 1 - 300 * 0.003333f, 1e-5f);
  EXPECT_GT(s.x, 0) << "300 points leave a sliver of a full bar";
  EXPECT_FLOAT_EQ(s.y, 0.2f);
  EXPECT_FLOAT_EQ(s.z, 0.1f);
}

TEST_F(CombatScene, FireStartsBelowHalfOfTheStartingHealth) {
  mf::SceneObject& truck = world.scene().createObject("Truck");
  truck.setTag("Enemy");
  auto& fire = world.scene().createObject("Fire", &truck).addComponent<mf::ParticleSystem>();
  auto& d = truck.addComponent<DamageManager>();
  // The odd number shows the truncation: with a threshold of 500.5, the 500 left after the first
  // hit would already light the fire.
  d.HP = 1001;
  d.OnFireParticle = mf::Ref<mf::ParticleSystem>(fire);
  EXPECT_TRUE(fire.isPlaying()) << "authored to play on awake";
  world.frame(gameplay_test::kFrame);
  EXPECT_FALSE(fire.isPlaying()) << "put out when the damage behaviour starts";
  hit(d, 501);  // 500 left: the threshold is 500 (1001 / 2, truncated)
  EXPECT_FALSE(fire.isPlaying());
  hit(d, 1);
  EXPECT_TRUE(fire.isPlaying());
}

}  // namespace
}  // namespace combat_test
