#include "menu/gunselection.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"

MF_DESCRIBE(gunselection) {
  t.field("Guns", &gunselection::Guns)
      .field("specs", &gunselection::specs)
      .field("Damage", &gunselection::Damage)
      .field("Range", &gunselection::Range)
      .field("Stability", &gunselection::Stability)
      .field("cost", &gunselection::cost)
      .field("gunnames", &gunselection::gunnames)
      .field("guntext", &gunselection::guntext)
      .field("guncost", &gunselection::guncost)
      .field("selectedgun", &gunselection::selectedgun)
      .field("buybutton", &gunselection::buybutton)
      .field("nocash", &gunselection::nocash)
      .field("mCam", &gunselection::mCam)
      .field("buttonSound", &gunselection::buttonSound)
      .field("campos", &gunselection::campos);
  t.method("gunselected", &gunselection::gunselected)
      .method("left", &gunselection::left)
      .method("right", &gunselection::right)
      .method("buygun", &gunselection::buygun);
}

void gunselection::showSpecs(int index) {
  specs[0]->setValue(static_cast<float>(Damage[index]));
  specs[1]->setValue(static_cast<float>(Range[index]));
  specs[2]->setValue(static_cast<float>(Stability[index]));
}

void gunselection::gunselected(int index) {
  menu::playOnOwnEmitter(*this, buttonSound);
  mf::Prefs& prefs = mf::Prefs::current();
  if (prefs.getInt(priceKey(index)) != 0) {
    guncost->setText(std::to_string(cost[index]));
    buybutton->setActive(true);
  } else {
    prefs.setInt("Gun", index);
    guncost->setText("");
    buybutton->setActive(false);
  }
  i = index;
  selectedgun = Guns[index];
  for (std::size_t g = 0; g < Guns.size(); ++g) Guns[g]->setActive(false);
  selectedgun->setActive(true);
  guntext->setText(gunnames[index]);
  showSpecs(index);
}

void gunselection::onEnable() {
  world().time().timeScale = 1.0f;
  gunselected(0);
}

void gunselection::start() {
  i = 0;
  selectedgun = Guns[0];
  guncost->setText(cost[0] == 0 ? std::string() : "$" + std::to_string(cost[0]));
  mf::Prefs& prefs = mf::Prefs::current();
  prefs.setInt("Gun", 0);
  Guns[0]->setActive(true);
  specs[0]->setValue(static_cast<float>(Damage[0]));
  guntext->setText(gunnames[0]);
  specs[1]->setValue(static_cast<float>(Range[0]));
  specs[2]->setValue(static_cast<float>(Stability[0]));
  // The price list and its flag are saved together, so an interrupted first start copies the
  // whole list again next time instead of leaving some items without a price.
  prefs.transaction([&] {
    if (prefs.getInt("firsttime") < 0) prefs.setInt("firsttime", 0);
    if (prefs.getInt("firsttime") == 0) {
      for (std::size_t n = 0; n < cost.size(); ++n) prefs.setInt(priceKey(static_cast<int>(n)), cost[n]);
      prefs.setInt("firsttime", 1);
    }
  });
  for (std::size_t n = 0; n < cost.size(); ++n) {
    const std::string key = priceKey(static_cast<int>(n));
    // A price below 0 only comes from a hand-edited store; it would pay the player for the item.
    // The list price is what such an item costs.
    if (const int stored = prefs.getInt(key); stored < 0) {
      mf::log::warning("shop: \"" + key + "\" held " + std::to_string(stored) + "; a price is never negative, so it is " +
                       std::to_string(cost[n]) + " again");
      prefs.setInt(key, std::max(0, cost[n]));
    }
    cost[n] = prefs.getInt(key);
  }
  buybutton->setActive(false);
}

void gunselection::left() {
  --i;
  if (i < 0) i = static_cast<int>(Guns.size()) - 1;
  gunselected(i);
}

void gunselection::right() {
  ++i;
  if (i >= static_cast<int>(Guns.size())) i = 0;
  gunselected(i);
}

void gunselection::buygun() {
  menu::playOnOwnEmitter(*this, buttonSound);
  mf::Prefs& prefs = mf::Prefs::current();
  const int price = std::max(0, prefs.getInt(priceKey(i)));  // never below 0 once the shop has started
  if (prefs.getInt("Cash") < price) {
    nocash->setActive(true);
    return;
  }
  // Cash and ownership change together or not at all: a purchase is never paid without the item.
  prefs.transaction([&] {
    prefs.addInt("Cash", -price);
    prefs.setInt(priceKey(i), 0);
  });
  gunselected(i);
}
