#pragma once
// What both collectors share: which objects are pickups, the health pack's rule, and the steps of
// a collection.
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/slider.h"

namespace objectives {

inline constexpr int kCoinValue = 100;
inline constexpr int kHealAmount = 300;
inline constexpr float kHealBelow = 2700.0f;  // the bar must show this or less for a pack to heal
inline constexpr float kFeedbackTime = 3.0f;

enum class Pickup { None, Coin, Health };

// What an object tagged "coin" or "health" is.
Pickup pickupOf(const mf::SceneObject& o);

// Adds the heal amount to the shared player health and to the bar, while the bar shows 2700 or less.
void heal(mf::ui::Slider& healthbar);

// Collects `item` if it is a pickup: shows its icon, pays a coin through `payCoin` or heals, and
// switches the pickup off, which ends its other contacts of the same step at once (a body touching
// it with two colliders is paid once). False, with nothing done, for any other object. A missing
// icon or bar ends the collection before the pickup goes.
template <typename PayCoin>
bool collect(mf::SceneObject& item, const mf::Ref<mf::SceneObject>& coinimg, const mf::Ref<mf::SceneObject>& healthimg,
             const mf::Ref<mf::ui::Slider>& healthbar, PayCoin payCoin) {
  switch (pickupOf(item)) {
    case Pickup::Coin:
      coinimg->setActive(true);
      payCoin();
      break;
    case Pickup::Health:
      healthimg->setActive(true);
      heal(*healthbar);
      break;
    case Pickup::None:
      return false;
  }
  item.setActive(false);
  return true;
}

}  // namespace objectives
