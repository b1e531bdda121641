/*
 * Moves one focus through a panel's buttons and presses the focused one. Each update() ends an
 * earlier press first, then moves the focus, then starts a new press, so Enter in the same frame
 * as an arrow presses the newly focused button. The list of buttons is gathered again for each
 * move, so one that was hidden or made non-interactable drops out by itself.
 */
#include "engine/ui/focus_group.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace mf::ui {

MF_DESCRIBE(FocusGroup) { t.field("columns", &FocusGroup::columns).field("first", &FocusGroup::first); }

namespace {
void collect(SceneObject& o, std::vector<Button*>& out) {
  if (!o.activeInHierarchy()) return;
  if (auto* b = o.getComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable) out.push_back(b);
  for (Transform* c : o.transform().children()) collect(c->object(), out);
}
}  // namespace

std::vector<Button*> FocusGroup::candidates() const {
  std::vector<Button*> out;
  collect(object(), out);
  return out;
}

namespace {
Button* live(const Ref<Button>& r) {
  Button* b = r.get();
  return b && b->isActiveAndEnabled() && b->interactable ? b : nullptr;
}
}  // namespace

Button* FocusGroup::focused() const {
  if (Button* b = live(focus_)) return b;
  return live(first);
}

void FocusGroup::update() {
  UiSystem* ui = UiSystem::of(world());
  if (!ui) return;
  const Input& in = ui->inputState();
  // The gamepad's d-pad and A button do what the arrows and Enter do.
  auto down = [&](const char* key, const char* pad) { return in.keyDown(key) || in.keyDown(pad); };
  if (pressed_ && (in.keyUp("Return") || in.keyUp("PadA"))) {
    if (Button* b = pressed_.get()) ui->release(*b, kKeyPointer, true);
    pressed_ = nullptr;
  }
  int step = 0;
  const int rows = std::max(1, columns);
  if (down("Left", "PadLeft")) step = -1;
  if (down("Right", "PadRight")) step = 1;
  if (down("Up", "PadUp")) step = -rows;
  if (down("Down", "PadDown")) step = rows;
  if (step != 0) {
    std::vector<Button*> list = candidates();
    if (list.empty()) return;
    auto it = std::find(list.begin(), list.end(), focused());
    // With no focus in the list, a forward step counts from -1 and a backward one from the size:
    // with 5 buttons and 1 column, Right lands on 0 and Left on 4.
    int index = it == list.end() ? (step > 0 ? -1 : static_cast<int>(list.size()))
                                 : static_cast<int>(it - list.begin());
    index = std::clamp(index + step, 0, static_cast<int>(list.size()) - 1);
    focus_ = list[static_cast<std::size_t>(index)];
  }
  if (down("Return", "PadA")) {
    // Remembered only when the UI accepts the press, so the key-up releases this same button even
    // if the focus has moved on since.
    if (Button* b = focused(); b && ui->press(*b, kKeyPointer)) pressed_ = b;
  }
}

void FocusGroup::onDisable() {
  focus_ = nullptr;
  pressed_ = nullptr;
}

}  // namespace mf::ui
