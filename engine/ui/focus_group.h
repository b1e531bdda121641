#pragma once
// FocusGroup: arrow-key navigation over the buttons of a panel. The arrows move a focus through
// the panel's active, interactable buttons in hierarchy order (Up and Down by `columns`, for
// grids), and Enter presses the focused button through the same path as a pointer, so its click
// bindings run exactly as for a tap. Until an arrow moves it, the focus rests on `first` (or on
// nothing when that is empty or cannot be pressed). The gamepad's d-pad and A button work the
// same. Buttons inside a group should not also be
// bound to Enter by their `key`, or one press would click two buttons.
#include <vector>

#include "engine/core/behaviour.h"

namespace mf::ui {

class Button;

class FocusGroup : public Behaviour {
  MF_COMPONENT(FocusGroup, Behaviour)
public:
  int columns = 1;
  Ref<Button> first;  // where the focus rests when the panel opens; may be left empty

  void update() override;
  // The focused button (the moved focus, else `first`), or null.
  Button* focused() const;
  // The buttons the arrows move over now.
  std::vector<Button*> candidates() const;

  static constexpr int kKeyPointer = -2;  // the pointer id Enter presses with

protected:
  void onDisable() override;

private:
  Ref<Button> focus_;
  Ref<Button> pressed_;
};

}  // namespace mf::ui
