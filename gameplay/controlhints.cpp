#include "gameplay/controlhints.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "gameplay/controlhint.h"
#include "gameplay/levelmanager_KT.h"
#include "gameplay/touchcontrols.h"

MF_DESCRIBE(controlhints) {
  t.field("panel", &controlhints::panel)
      .field("line", &controlhints::line)
      .field("lessons", &controlhints::lessons)
      .field("touch", &controlhints::touch)
      .field("manager", &controlhints::manager)
      .field("steps", &controlhints::steps)
      .field("seconds", &controlhints::seconds);
}

namespace {
// Each lesson stays up at least this long, so that a player already holding a control still gets
// to read the line before it moves on; a use in that time still counts.
constexpr float kReadable = 0.5f;
}  // namespace

const controlhint* controlhints::lesson(const std::string& name) const {
  const mf::SceneObject* all = lessons.get();
  if (!all) return nullptr;
  for (const mf::Transform* child : all->transform().children())
    if (child->object().name() == name) return child->object().getComponent<controlhint>();
  return nullptr;
}

void controlhints::update() {
  mf::SceneObject& shown = panel.require();
  const mf::SceneObject* layout = manager.require().currentlevelz.get();
  const bool underWay = layout && layout->activeInHierarchy();
  const controlhint* now = underWay && at_ < steps.length() ? lesson(steps[at_]) : nullptr;
  if (!now) {
    if (shown.activeSelf()) shown.setActive(false);
    if (underWay && at_ < steps.length()) ++at_;  // a name with no lesson (the loader refuses those)
    return;
  }
  // Copied only when the words change: the line is shown every frame of its lesson.
  const std::string& words = touch.require().wanted() ? now->touch : now->keys;
  if (line->text != words) line->setText(words);
  if (!shown.activeSelf()) shown.setActive(true);
  mf::ui::UiSystem* ui = mf::ui::UiSystem::of(world());
  shown_ += time().deltaTime;
  used_ = used_ || (ui && now->used(ui->inputState()));
  if (shown_ >= seconds || (shown_ >= kReadable && used_)) {
    ++at_;
    shown_ = 0;
    used_ = false;
  }
}
