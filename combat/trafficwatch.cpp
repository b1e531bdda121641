/*
 * Each frame it picks one of three targets, turns a separate gun object toward it and schedules a
 * shot.
 */
#include "combat/trafficwatch.h"

#include "combat/sentry.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

void trafficwatch::update() {
  const int i = sentry::firstInRange(target, 3, object(), range);
  if (i < 0) return;
  // The first target is aimed at higher than the other two.
  const float lift = i == 0 ? 5.0f : 3.0f;
  const mf::Vec3 p = target[i]->transform().position();
  // The target's own height is ignored: with this object at y 2, the first target is aimed at y 7,
  // the others at y 5.
  selectedgun->transform().lookAt({p.x, transform().position().y + lift, p.z});
  invoke(&trafficwatch::Weapon, 1.0f);
}

void trafficwatch::Weapon() { sentry::fire(object()); }

MF_DESCRIBE(trafficwatch) {
  t.field("target", &trafficwatch::target).field("range", &trafficwatch::range).field("selectedgun", &trafficwatch::selectedgun);
  t.method("Weapon", &trafficwatch::Weapon);
}
