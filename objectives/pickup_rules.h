#pragma once
// What both collectors share: which objects are pickups, and the health pack's rule.
#include "engine/core/scene_object.h"
#include "engine/ui/slider.h"

namespace objectives {

inline constexpr int kCoinValue = 100;
inline constexpr int kHealAmount = 300;
inline constexpr float kHealBelow = 2700.0f;  // the bar must show this or less for a pack to heal
inline constexpr float kFeedbackTime = 3.0f;

enum class Pickup { None, Coin, Health };

// What an object tagged "coin" or "health" is. Collecting switches the pickup off, which ends its
// other contacts of the same step at once, so a body touching it with two colliders is paid once.
Pickup pickupOf(const mf::SceneObject& o);

// Adds the heal amount to the shared player health and to the bar, while the bar shows 2700 or less.
void heal(mf::ui::Slider& healthbar);

}  // namespace objectives
