/*
 * Sorts pickups by tag and applies the health pack's rule.
 */
#include "objectives/pickup_rules.h"

#include "combat/DamageManager.h"

namespace objectives {

Pickup pickupOf(const mf::SceneObject& o) {
  if (o.compareTag("coin")) return Pickup::Coin;
  if (o.compareTag("health")) return Pickup::Health;
  return Pickup::None;
}

void heal(mf::ui::Slider& healthbar) {
  // At 2700 the pack still heals, asking the bar for 3000; at 2701 nothing changes.
  if (healthbar.value() > kHealBelow) return;
  DamageManager::playerHP += kHealAmount;
  healthbar.setValue(healthbar.value() + static_cast<float>(kHealAmount));
}

}  // namespace objectives
