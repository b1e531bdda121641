/*
 * Finds who takes a hit by looking for a component with the damage method, then delivers the
 * damage as a message, so sender and receiver share only a method name.
 */
#include "engine/kits/launcher/damage_message.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace mf::launcher {

namespace {
bool receives(const SceneObject& o) {
  for (const Component* c : o.components())
    if (!c->isDestroyed() && c->type().findMethod(kApplyDamage)) return true;
  return false;
}
}  // namespace

SceneObject* damageReceiver(SceneObject& hit) {
  // Starts at the hit object itself, so the nearest receiver wins over one higher up.
  for (Transform* t = &hit.transform(); t; t = t->parent())
    if (receives(t->object())) return &t->object();
  return nullptr;
}

bool hasTag(const SceneObject& object, std::span<const std::string> tags) {
  return std::find(tags.begin(), tags.end(), object.tag()) != tags.end();
}

void sendDamage(SceneObject& receiver, int damage, Ref<SceneObject> attacker) {
  // The order is part of the message: damage first, then attacker.
  const Value args[2] = {damage, attacker};
  receiver.sendMessage(kApplyDamage, args);
}

}  // namespace mf::launcher
