/*
 * Removes an object in two stages: awake times wait, which hides it and asks for its destruction
 * after a second LifeTime, 3 s and then 3 s by default.
 */
#include "combat/DeadTime.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

void DeadTime::awake() { invoke(&DeadTime::wait, LifeTime); }

void DeadTime::wait() {
  object().setActive(false);
  scene().destroy(object(), LifeTime);
  cancelInvoke(&DeadTime::wait);
}

MF_DESCRIBE(DeadTime) {
  t.field("LifeTime", &DeadTime::LifeTime);
  t.method("wait", &DeadTime::wait);
}
