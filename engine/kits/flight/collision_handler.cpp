#include "engine/kits/flight/collision_handler.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"
#include "engine/reflect/describe.h"

namespace mf {

MF_DESCRIBE(FlightCollisionHandler) {
  t.field("hardImpactSpeed", &FlightCollisionHandler::hardImpactSpeed);
  t.field("damagePerSpeed", &FlightCollisionHandler::damagePerSpeed);
}

int FlightCollisionHandler::damageFor(float speed) const {
  if (!(speed > hardImpactSpeed)) return 0;
  return static_cast<int>((speed - hardImpactSpeed) * damagePerSpeed);
}

void FlightCollisionHandler::onCollisionEnter(Collision& c) {
  float speed = c.relativeVelocity.length();
  if (!c.contacts.empty()) speed = std::fabs(dot(c.relativeVelocity, c.contacts.front().normal));
  // The same message as every other source of damage, so the damage behaviour takes it: what was
  // struck stands as the attacker.
  if (const int damage = damageFor(speed); damage > 0) {
    const Value args[2] = {damage, c.object};
    object().sendMessage("ApplyDamage", args);
  }
}

}  // namespace mf
