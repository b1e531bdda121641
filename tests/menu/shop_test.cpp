/*
 * Drives the shop panel as a player would, by clicks in the menu scene and by its right() and
 * left() calls, and checks what lands in the prefs, the labels and the showcase. Prefs are written
 * before openShop(), because the shop's start reads or seeds the prices. A stored price of 0 means
 * the item is owned, and browsing onto an owned item also selects it in "Gun". The last test
 * repeats a purchase on a store in a file whose writes can be made to fail.
 */
#include <limits>

#include "engine/ui/gui.h"
#include "menu/gunselection.h"
#include "menu_fixture.h"
#include "store_faults.h"
#include "temp_dir.h"

namespace menu::test {
namespace {

class Shop : public MenuScene {
protected:
  gunselection& shop() { return get<gunselection>("/Canvas/ShopPanel"); }
  void openShop() {
    MenuScene::open();
    click("/Canvas/MainPanel/Play");
    frame();  // the shop's first start
  }
  std::string cost() { return text("/Canvas/ShopPanel/GunCost"); }
  bool buyShown() { return active("/Canvas/ShopPanel/SelectionBar/Buy"); }
};

TEST_F(Shop, PricesAreSeededOnceAndANegativeFlagSeedsThemAgain) {
  openShop();
  EXPECT_EQ(prefs.getInt("firsttime"), 1);
  EXPECT_EQ(prefs.getInt("costgun0"), 0);
  EXPECT_EQ(prefs.getInt("costgun1"), 8000);
  EXPECT_EQ(prefs.getInt("costgun2"), 24000);
  EXPECT_EQ(prefs.getInt("Gun"), 0);
  EXPECT_EQ(cost(), "") << "item 0 is free";
  EXPECT_FALSE(buyShown());

  prefs.setInt("costgun1", 0);  // bought
  openShop();
  EXPECT_EQ(prefs.getInt("costgun1"), 0) << "a second start keeps the stored prices";
  EXPECT_EQ(shop().cost[1], 0);

  // The negative flag writes the list price over the 0 of a bought item, so ownership is lost, and
  // it sets the flag to 1 so that the next start keeps the prices.
  prefs.setInt("firsttime", -3);
  openShop();
  EXPECT_EQ(prefs.getInt("firsttime"), 1);
  EXPECT_EQ(prefs.getInt("costgun1"), 8000) << "the list price is written again";
}

TEST_F(Shop, OnlyTheFirstStartShowsItemZerosPriceWithTheSign) {
  MenuScene::open();
  // Changed after the scene loads and before Play, since the shop's first start comes with that
  // click and frame and takes its price from this list.
  shop().cost[0] = 250;  // an author who prices item 0
  click("/Canvas/MainPanel/Play");
  frame();
  EXPECT_EQ(cost(), "$250");
  EXPECT_FALSE(buyShown()) << "the first start hides the buy button whatever the price";
  EXPECT_EQ(prefs.getInt("Gun"), 0);
  shop().right();
  shop().left();
  EXPECT_EQ(cost(), "250") << "browsing shows prices without the sign";
  EXPECT_TRUE(buyShown());
}

TEST_F(Shop, TheShowcaseSlidesFromVanToVanAndOnlyWhileTheShopIsOpen) {
  const std::string cam = "/Canvas/ShopPanel/Showcase/Camera";
  MenuScene::open();
  EXPECT_FALSE(active(cam)) << "no showcase drawn behind the main panel";
  click("/Canvas/MainPanel/Play");
  auto x = [&](const std::string& path) { return at(path).transform().localPosition().x; };
  const std::string vans[] = {"/Canvas/ShopPanel/Showcase/Van0", "/Canvas/ShopPanel/Showcase/Van1",
                              "/Canvas/ShopPanel/Showcase/Van2"};
  ASSERT_NE(x(vans[0]), x(vans[1]));
  // The first van as the shop opens, then one van per press, and after the last the first again.
  for (int shown : {0, 1, 2, 0}) {
    SCOPED_TRACE(shown);
    for (int i = 0; i < 30; ++i) frame();  // the 0.5 s slide
    EXPECT_NEAR(x(cam), x(vans[shown]), 1e-3f);
    EXPECT_TRUE(active(cam));
    // Pressed at the end of a round, so the first round checks the van shown before any press and
    // the fourth one checks the wrap from van 2 to van 0.
    click("/Canvas/ShopPanel/NextVan");
  }
}

TEST_F(Shop, APurchaseNeedsTheWholePriceAndTakesItInOneStep) {
  struct Case {
    int cash;
    bool bought;
  };
  for (const Case& c : {Case{7999, false}, Case{8000, true}}) {
    // Each case starts from an empty store, so the prices are seeded again and no cash or purchase
    // carries over from the case before.
    prefs.clear();
    prefs.setInt("Cash", c.cash);
    openShop();
    shop().right();
    EXPECT_EQ(cost(), "8000");
    EXPECT_TRUE(buyShown());
    click("/Canvas/ShopPanel/SelectionBar/Buy");
    SCOPED_TRACE(c.cash);
    EXPECT_EQ(active("/Canvas/NoCash"), !c.bought);
    EXPECT_EQ(prefs.getInt("Cash"), c.bought ? 0 : c.cash);
    EXPECT_EQ(prefs.getInt("costgun1"), c.bought ? 0 : 8000);
    EXPECT_EQ(prefs.getInt("Gun"), c.bought ? 1 : 0);
    EXPECT_EQ(buyShown(), !c.bought);
    EXPECT_EQ(cost(), c.bought ? "" : "8000");
  }
}

TEST_F(Shop, BrowsingWrapsAndSelectsOnlyOwnedItems) {
  // With the flag already 1 the shop keeps these prices instead of seeding its own, which leaves
  // item 1 as the only one for sale.
  prefs.setInt("firsttime", 1);
  prefs.setInt("costgun0", 0);
  prefs.setInt("costgun1", 8000);
  prefs.setInt("costgun2", 0);
  openShop();
  EXPECT_EQ(prefs.getInt("Gun"), 0);
  shop().right();
  EXPECT_EQ(shop().shown(), 1);
  EXPECT_EQ(text("/Canvas/ShopPanel/GunName"), "SHADOW");
  EXPECT_EQ(cost(), "8000") << "no currency sign while browsing";
  EXPECT_TRUE(buyShown());
  EXPECT_EQ(prefs.getInt("Gun"), 0) << "an item not owned is shown, not selected";
  EXPECT_FLOAT_EQ(get<mf::ui::Slider>("/Canvas/ShopPanel/Specs/Damage").value(), 60);
  shop().right();
  EXPECT_EQ(prefs.getInt("Gun"), 2);
  EXPECT_FALSE(buyShown());
  EXPECT_TRUE(active("/Canvas/ShopPanel/Showcase/Camera/Item/Gun2"));
  EXPECT_FALSE(active("/Canvas/ShopPanel/Showcase/Camera/Item/Gun1"));
  shop().right();
  EXPECT_EQ(shop().shown(), 0) << "right on the last item wraps to the first";
  shop().left();
  EXPECT_EQ(shop().shown(), 2) << "left on the first item wraps to the last";
  // Reopening the shop shows and selects item 0 again.
  click("/Canvas/ShopPanel/SelectionBar/Next");
  click("/Canvas/Back");
  EXPECT_EQ(shop().shown(), 0);
  EXPECT_EQ(prefs.getInt("Gun"), 0);
}

TEST_F(Shop, AHandEditedNegativePriceIsTheListPriceAgain) {
  prefs.setInt("firsttime", 1);
  prefs.setInt("costgun0", 0);
  prefs.setInt("costgun1", -8000);
  // Taking away a price of -8000 would add 8000, and on the largest int that sum would overflow;
  // with the price repaired the purchase leaves 2147475647.
  prefs.setInt("Cash", std::numeric_limits<int>::max());
  openShop();
  EXPECT_EQ(prefs.getInt("costgun1"), 8000);
  EXPECT_TRUE(logged.contains("shop: \"costgun1\" held -8000; a price is never negative, so it is 8000 again"));
  shop().right();
  EXPECT_EQ(cost(), "8000");
  click("/Canvas/ShopPanel/SelectionBar/Buy");
  EXPECT_EQ(prefs.getInt("Cash"), std::numeric_limits<int>::max() - 8000) << "paid, not paid for buying";
}

// The shop on a store in a real file, on a disk that can be made to fail.
class ShopOnDisk : public Shop {
protected:
  ShopOnDisk() { mf::Prefs::install(disk); }
  // The members are destroyed after this body runs, so the installed store must be switched back
  // here, before disk goes away.
  ~ShopOnDisk() override { mf::Prefs::install(prefs); }
  bool onScreen(const std::string& line) {
    for (const auto& l : mf::ui::Gui::of(world).labels())
      if (l.text == line) return true;
    return false;
  }

  mf::test::StoreFaults faults;
  // The order counts: disk is built on the folder and destroyed before it.
  mf::test::TempDir dir;
  mf::Prefs disk{dir.str()};
};

TEST_F(ShopOnDisk, APurchaseThatCannotBeSavedDoesNotHappenAndTheScreenSaysSo) {
  disk.setInt("Cash", 8100);
  openShop();
  shop().right();
  // Injected after the shop has opened, so the seeded prices are already stored and the failing
  // write is the purchase.
  faults.inject(mf::test::StoreFault::DiskFull);
  click("/Canvas/ShopPanel/SelectionBar/Buy");
  EXPECT_EQ(disk.getInt("Cash"), 8100);
  EXPECT_EQ(disk.getInt("costgun1"), 8000);
  EXPECT_EQ(disk.getInt("Gun"), 0);
  EXPECT_TRUE(buyShown()) << "the item is still for sale";
  EXPECT_EQ(cost(), "8000");
  frame();
  EXPECT_EQ(text("/Canvas/CashText"), "8100");
  EXPECT_TRUE(onScreen("Progress could not be saved: database or disk is full"));

  faults.heal();
  // A second store on the same folder shows what reached the file, not what the first one holds in
  // memory.
  mf::Prefs nextRun(dir.str());
  EXPECT_EQ(nextRun.getInt("Cash"), 8100);
  EXPECT_EQ(nextRun.getInt("costgun1"), 8000);
  // Once the disk has room again the same purchase goes through.
  click("/Canvas/ShopPanel/SelectionBar/Buy");
  EXPECT_EQ(disk.getInt("Cash"), 100);
  EXPECT_FALSE(buyShown());
}

}  // namespace
}  // namespace menu::test
