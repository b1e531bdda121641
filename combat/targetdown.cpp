/*
 * The count drops first, so the label and coinscount both run with the new number in place.
 */
#include "combat/targetdown.h"

#include <string>

#include "engine/ui/text.h"
#include "gameplay/levelmanager_KT.h"

void targetDown(int rewardcoins) {
  levelmanager_KT& manager = *levelmanager_KT::instance;
  manager.remaintargets -= 1;
  manager.enemies_remain->setText(std::to_string(manager.remaintargets));
  manager.coinscount(rewardcoins);
}
