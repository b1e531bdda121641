#pragma once
// controlhints: the line on the HUD that teaches a body's controls in the first mission played in
// that body. The level file names its lessons in order (`hints:`, filled into `steps`; each names a
// controlhint among this object's lessons); other levels name none and the line never shows. From
// the moment the mission is under way, each lesson shows until the player uses its control, or
// for `seconds` of play, and then the next. Its words are for touch once the player has touched
// the screen (touchcontrols decides, as it does for the sticks), for keys and pads until then.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace mf::ui {
class Text;
}
class controlhint;
class levelmanager_KT;
class touchcontrols;

class controlhints : public mf::Behaviour {
  MF_COMPONENT(controlhints, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> panel;  // shown while a lesson is
  mf::Ref<mf::ui::Text> line;      // its words
  mf::Ref<mf::SceneObject> lessons;  // the controlhint objects, by name
  mf::Ref<touchcontrols> touch;
  mf::Ref<levelmanager_KT> manager;  // the mission is under way once its layout is in play
  mf::List<std::string> steps;
  float seconds = 8.0f;

  // The lesson called `name`, or null.
  const controlhint* lesson(const std::string& name) const;
  // The index in `steps` of the lesson on show; steps.length() once they are all done.
  int step() const { return at_; }
  void update() override;

private:
  int at_ = 0;
  float shown_ = 0;  // seconds of play the current lesson has been on show
  bool used_ = false;  // its control has been used meanwhile
};
