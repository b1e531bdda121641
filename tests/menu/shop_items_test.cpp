// The shop's items as a player meets them: what the bars show is what the guns get in a mission,
// and every dearer item is better on every bar.
#include "combat/WeaponRatings.h"
#include "engine/kits/launcher/launcher.h"
#include "menu/gunselection.h"
#include "menu_fixture.h"

namespace menu::test {
namespace {

class ShopItems : public MenuScene {
protected:
  // The shop's lists, then the gameplay scene entered with item `item` chosen.
  void enterMissionWith(int item) {
    prefs.setInt("Gun", item);
    prefs.setInt("selectedlevel", 2);
    ASSERT_TRUE(mf::SceneManager::of(world).loadScene("gameplay_KT"));
    frame();  // the swap
    frame();  // start: the ratings are applied
  }
};

TEST_F(ShopItems, EachDearerItemIsBetterOnEveryBar) {
  open();
  const gunselection& shop = get<gunselection>("/Canvas/ShopPanel");
  ASSERT_EQ(shop.cost.length(), 3);
  EXPECT_EQ(shop.cost[0], 0) << "the first item is free";
  for (int i = 1; i < shop.cost.length(); ++i) {
    SCOPED_TRACE(shop.gunnames[i]);
    EXPECT_GT(shop.cost[i], shop.cost[i - 1]);
    EXPECT_GT(shop.Damage[i], shop.Damage[i - 1]);
    EXPECT_GT(shop.Range[i], shop.Range[i - 1]);
    EXPECT_GT(shop.Stability[i], shop.Stability[i - 1]);
  }
}

TEST_F(ShopItems, TheBarsAreWhatTheRobotsGunGetsInAMission) {
  open();
  const gunselection& shop = get<gunselection>("/Canvas/ShopPanel");
  const auto damage = shop.Damage, range = shop.Range, stability = shop.Stability;
  float authoredSpread = 0;
  for (int item = 0; item < damage.length(); ++item) {
    SCOPED_TRACE(item);
    enterMissionWith(item);
    const auto& ratings = get<WeaponRatings>("/Player");
    EXPECT_EQ(ratings.Damage, damage);
    EXPECT_EQ(ratings.Range, range);
    EXPECT_EQ(ratings.Stability, stability);
    const auto& gun = get<mf::Launcher>("/Player/Robot/GunLauncher");
    EXPECT_FLOAT_EQ(gun.damageScale, damage[item] / 50.0f);
    EXPECT_FLOAT_EQ(gun.rangeScale, range[item] / 60.0f);
    // The spread is the authored one times (100 - Stability) / 40: item 0 gives the authored one,
    // which the dearer items must narrow by their own ratings.
    if (item == 0) authoredSpread = gun.spread / ((100 - stability[0]) / 40.0f);
    EXPECT_NEAR(gun.spread, authoredSpread * (100 - stability[item]) / 40.0f, 1e-4);
  }
}

}  // namespace
}  // namespace menu::test
