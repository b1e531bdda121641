/*
 * Turns the speed of a collision into damage and sends it to the struck object's receiver if that
 * carries a target tag.
 */
#include "combat/RamDamage.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/kits/launcher/damage_message.h"
#include "engine/physics/collision.h"
#include "engine/reflect/describe.h"

int RamDamage::damageAt(float kmh) const {
  if (kmh <= minSpeedKmh) return 0;
  // With the defaults, 75 km/h gives (75 - 25) * 12 * 1 = 600. A tiny excess can still round to 0.
  return static_cast<int>(std::lround((kmh - minSpeedKmh) * damagePerKmh * damageScale));
}

void RamDamage::onCollisionEnter(mf::Collision& collision) {
  mf::SceneObject* other = collision.object.get();
  if (!other) return;
  // The factor 3.6 turns m/s into km/h: 10 m/s is 36 km/h, which does 132 by default.
  const int damage = damageAt(collision.relativeVelocity.length() * 3.6f);
  if (damage <= 0) return;
  // The tag is checked on the receiver, which may not be the object that was struck.
  mf::SceneObject* receiver = mf::launcher::damageReceiver(*other);
  if (receiver && mf::launcher::hasTag(*receiver, targetTags.raw()))
    mf::launcher::sendDamage(*receiver, damage, mf::Ref<mf::SceneObject>(object()));
}

MF_DESCRIBE(RamDamage) {
  t.field("targetTags", &RamDamage::targetTags)
      .field("minSpeedKmh", &RamDamage::minSpeedKmh)
      .field("damagePerKmh", &RamDamage::damagePerKmh)
      .field("damageScale", &RamDamage::damageScale);
}
