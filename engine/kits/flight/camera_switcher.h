#pragma once
// CameraSwitcher: the flying car's views (the chase camera, the cockpit, and any camera appended
// at run time) of which one is shown at a time. `next()` goes on to the following view, after the
// last back to the first; bind it to a button and its key. While the switcher is off, none of its
// views is shown, so switching the rig off hides whichever view was current.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace mf {

class SceneObject;

class CameraSwitcher : public Behaviour {
  MF_COMPONENT(CameraSwitcher, Behaviour)
public:
  List<Ref<SceneObject>> views;
  int current = 0;  // index into views of the one shown

  void next();
  // Adds a view at the end of the list; it is shown when `next()` reaches it.
  void addCamera(SceneObject& view);
  SceneObject* shown() const;

  // The switcher enabled last among those still enabled, or null.
  static CameraSwitcher* main(Scene& scene);


protected:
  void onEnable() override;
  void onDisable() override;

private:
  void show(bool on);
};

}  // namespace mf
