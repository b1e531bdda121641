/*
 * Runs a smash in stages: Smash starts the animation and hides the buttons, GetBodyEffect shows
 * the effect and schedules waitoff, and waitoff reverses both. The start hook must come first,
 * since it finds the animator and counts the buttons.
 */
#include "movement/neweffects.h"

#include "combat/weapons.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

void neweffects::start() {
  effect1->setActive(false);
  robo = mf::Ref<mf::Animator>(object().getComponent<mf::Animator>());
  // Counted once: showButtons loops to this number, so buttons added later are not toggled.
  totalbtns = object().requireComponent<weapons>().firebuttons.length();
}

void neweffects::showButtons(bool shown) {
  weapons& set = object().requireComponent<weapons>();
  for (int k = 0; k < totalbtns; ++k) set.firebuttons[k]->setActive(shown);
}

void neweffects::Smash() {
  robo->play("attack");
  showButtons(false);
}

void neweffects::GetBodyEffect() {
  effect1->setActive(true);
  invoke(&neweffects::waitoff, 2.0f);
}

void neweffects::waitoff() {
  effect1->setActive(false);
  showButtons(true);
  cancelInvoke(&neweffects::waitoff);
}

MF_DESCRIBE(neweffects) {
  t.field("effect1", &neweffects::effect1).field("robo", &neweffects::robo).field("totalbtns", &neweffects::totalbtns);
  t.method("Smash", &neweffects::Smash).method("GetBodyEffect", &neweffects::GetBodyEffect).method("waitoff", &neweffects::waitoff);
}
