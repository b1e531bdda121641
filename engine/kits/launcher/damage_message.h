#pragma once
// How the launcher kit hurts things without knowing the game: it sends the message "ApplyDamage"
// with the damage and the attacker to the object that takes damage, the hit collider's object or
// the nearest of its ancestors with a receiver (a car's body collider sits below the car that
// carries the damage behaviour).
#include <span>
#include <string_view>

#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace mf {

class SceneObject;

namespace launcher {

inline constexpr std::string_view kApplyDamage = "ApplyDamage";

// The object that takes damage for a hit on `hit`, or null when nothing above it can.
SceneObject* damageReceiver(SceneObject& hit);
// True when the object's tag is one of `tags`.
bool hasTag(const SceneObject& object, std::span<const std::string> tags);
// Sends ApplyDamage(damage, attacker) to `receiver`. The attacker may be gone; it then arrives
// as an empty reference.
void sendDamage(SceneObject& receiver, int damage, Ref<SceneObject> attacker);

}  // namespace launcher
}  // namespace mf
