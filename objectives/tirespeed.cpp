/*
 * Flips the sign of each wheel's FanRotate speed, so a second call restores the first direction;
 * wheels without that component are skipped.
 */
#include "objectives/tirespeed.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "objectives/FanRotate.h"

using namespace mf;

MF_DESCRIBE(tirespeed) {
  t.field("wheels", &tirespeed::wheels);
  t.method("speedchanger", &tirespeed::speedchanger);
}

void tirespeed::speedchanger() {
  for (Ref<SceneObject>& wheel : wheels)
    if (FanRotate* spin = wheel->getComponent<FanRotate>()) spin->speed = -spin->speed;
}
