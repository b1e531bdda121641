#include "combat/enemywatch.h"

#include "combat/sentry.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

void enemywatch::start() { target = sentry::playersFor(object()); }

void enemywatch::update() {
  const int i = sentry::firstInRange(target, 4, object(), range);
  sentry::patrol(object(), i >= 0);
  if (i < 0) return;
  const mf::Vec3 p = target[i]->transform().position();
  transform().lookAt(mf::Vec3{p.x, transform().position().y, p.z});
  // One more shot a second from now, every frame a body is in range: the launcher's own interval
  // decides how many leave.
  invoke(&enemywatch::Weapon, 1.0f);
}

void enemywatch::Weapon() { sentry::fire(object()); }

MF_DESCRIBE(enemywatch) {
  t.field("target", &enemywatch::target).field("range", &enemywatch::range);
  t.method("Weapon", &enemywatch::Weapon);
}
