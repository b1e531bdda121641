#include "combat/enemywatch1.h"

#include "combat/sentry.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

void enemywatch1::start() { target = sentry::playersFor(object()); }

void enemywatch1::update() {
  const int i = sentry::firstInRange(target, 4, object(), range);
  sentry::patrol(object(), i >= 0);
  if (i < 0) return;
  const mf::Vec3 p = target[i]->transform().position();
  transform().lookAt(p);
  // One more shot a second from now, every frame a body is in range: the launcher's own interval
  // decides how many leave.
  invoke(&enemywatch1::Weapon, 1.0f);
}

void enemywatch1::Weapon() { sentry::fire(object()); }

MF_DESCRIBE(enemywatch1) {
  t.field("target", &enemywatch1::target).field("range", &enemywatch1::range);
  t.method("Weapon", &enemywatch1::Weapon);
}
