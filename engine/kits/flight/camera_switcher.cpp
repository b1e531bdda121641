/*
 * Shows one view at a time by switching the view objects themselves on and off. Enabling the
 * switcher and stepping to the next view both go through show(), which activates the entry at the
 * current index and deactivates the others.
 */
#include "engine/kits/flight/camera_switcher.h"

#include "engine/core/enabled_list.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace mf {

MF_DESCRIBE(CameraSwitcher) {
  t.field("views", &CameraSwitcher::views);
  t.field("current", &CameraSwitcher::current);
  t.method("next", &CameraSwitcher::next);
}


CameraSwitcher* CameraSwitcher::main(Scene& scene) { return EnabledList<CameraSwitcher>::last(scene); }

void CameraSwitcher::onEnable() {
  EnabledList<CameraSwitcher>::add(*this);
  show(true);
}

void CameraSwitcher::onDisable() {
  EnabledList<CameraSwitcher>::remove(*this);
  for (Ref<SceneObject>& v : views)
    if (SceneObject* o = v.get()) o->setActive(false);
}

void CameraSwitcher::show(bool on) {
  if (views.empty()) return;
  // An index outside the list falls back to the first view: 3 with two views becomes 0.
  if (current < 0 || current >= views.length()) current = 0;
  for (int i = 0; i < views.length(); ++i)
    if (SceneObject* o = views[i].get()) o->setActive(on && i == current);
}

void CameraSwitcher::next() {
  if (views.empty()) return;
  current = (current + 1) % views.length();
  // While the switcher is off the index still advances, but the views stay hidden until onEnable
  // shows the new one.
  show(isActiveAndEnabled());
}

void CameraSwitcher::addCamera(SceneObject& view) {
  views.push_back(Ref<SceneObject>(view));
  if (isActiveAndEnabled()) view.setActive(views.length() - 1 == current);
}

SceneObject* CameraSwitcher::shown() const {
  return current >= 0 && current < views.length() ? views[current].get() : nullptr;
}

}  // namespace mf
