/*
 * Opening shows the placeholder and hides the main panel, a call delayed by 5 seconds swaps the
 * two, and closing hides both, so the next opening starts afresh.
 */
#include "menu/loadingwait.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

MF_DESCRIBE(loadingwait) {
  t.field("loading", &loadingwait::loading).field("mainpanel", &loadingwait::mainpanel);
  t.method("laodwaiting", &loadingwait::laodwaiting);
}

void loadingwait::onEnable() {
  mainpanel->setActive(false);
  loading->setActive(true);
  invoke(&loadingwait::laodwaiting, 5.0f);
}

void loadingwait::laodwaiting() {
  loading->setActive(false);
  mainpanel->setActive(true);
}

void loadingwait::onDisable() {
  mainpanel->setActive(false);
  loading->setActive(false);
}
