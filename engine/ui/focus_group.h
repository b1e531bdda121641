#pragma once
// FocusGroup: arrow-key navigation over the buttons of a panel. The arrows move a focus through
// the panel's active, interactable buttons in hierarchy order (Up and Down by `columns`, for
// grids), and Enter presses the focused button through the same path as a pointer, so its click
// bindings run exactly as for a tap. Nothing is focused until an arrow is pressed, so Enter keeps
// its meaning for a button bound to it until the player starts using the arrows.
#include <vector>

#include "engine/core/behaviour.h"

namespace mf::ui {

class Button;

class FocusGroup : public Behaviour {
  MF_COMPONENT(FocusGroup, Behaviour)
public:
  int columns = 1;

  void update() override;
  // The focused button, or null.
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
