#include "objectives/arrow.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

using namespace mf;

MF_DESCRIBE(arrow) {
  t.field("arrowTarget", &arrow::arrowTarget);
  t.method("setarowtarget", &arrow::setarowtarget);
}

void arrow::setarowtarget(Ref<SceneObject> setarrow) { arrowTarget = setarrow; }

void arrow::update() {
  // A goal that is reached is removed; the arrow then holds its last heading rather than report
  // the missing target every frame until the mission ends.
  SceneObject* target = arrowTarget.get();
  if (!target) return;
  transform().lookAt(target->transform().position(), Vec3::up());
}
