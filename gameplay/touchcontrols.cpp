/*
 * Polls each frame whether touch controls are wanted and switches the listed objects to match.
 */
#include "gameplay/touchcontrols.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"
#include "engine/ui/ui_system.h"

MF_DESCRIBE(touchcontrols) {
  t.field("sticks", &touchcontrols::sticks);
  t.method("wanted", &touchcontrols::wanted);
}

bool touchcontrols::wanted() const {
  if (mf::Prefs::current().getInt("touchcontrols", 0) == 1) return true;
  auto* ui = mf::ui::UiSystem::of(const_cast<mf::World&>(world()));
  return ui && ui->inputState().touchSeen();
}

// Sets the objects at start, without waiting for the first regular update.
void touchcontrols::start() { update(); }

void touchcontrols::update() {
  const bool show = wanted();
  // Only objects in the wrong state are switched, so a steady frame makes no setActive calls.
  for (const mf::Ref<mf::SceneObject>& s : sticks)
    if (s->activeSelf() != show) s->setActive(show);
}
