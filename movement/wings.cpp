/*
 * Switches the Animator of every listed wing from this component's enable and disable hooks; an
 * empty list leaves nothing to switch.
 */
#include "movement/wings.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

using namespace mf;

MF_DESCRIBE(wings) { t.field("wing", &wings::wing); }

void wings::onEnable() { setWingsRunning(true); }

void wings::onDisable() { setWingsRunning(false); }

void wings::setWingsRunning(bool on) {
  for (int i = 0; i < wing.length(); ++i) Ref<Animator>(wing[i]->getComponent<Animator>()).require().setEnabled(on);
}
