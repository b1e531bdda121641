#pragma once
// Selectable: a widget that takes pointer presses. A key or gamepad button bound to it presses it
// through the same path: pointer down on key down, pointer up on key up. When it is not
// interactable it still catches the pointer, so the press goes nowhere.
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/reflect/binding.h"

namespace mf::ui {

class Selectable : public Behaviour {
  MF_COMPONENT(Selectable, Behaviour)
public:
  bool interactable = true;
  std::string key;  // a key name ("Space", "Escape", "F") or gamepad button ("PadA"); empty for none
  std::string pad;  // a second name, for the gamepad button beside a keyboard key; empty for none

  // Whether a key or gamepad button of this name presses this widget.
  bool boundTo(std::string_view name) const { return !name.empty() && (key == name || pad == name); }

  bool isPressed() const { return pressed_ > 0; }
  // When it was last pressed or let go, in unscaled seconds, for the press animation.
  double pressChangedAt() const { return pressChangedAt_; }

  // Called by the UI router; `pointer` tells apart touches, the mouse and keys.
  virtual void pointerDown(int pointer, Vec2 canvasPos);
  virtual void pointerMove(int /*pointer*/, Vec2 /*canvasPos*/) {}
  // `inside`: released over this widget.
  virtual void pointerUp(int pointer, Vec2 canvasPos, bool inside);

protected:
  void onDisable() override {
    pressed_ = 0;
    pressChangedAt_ = -1e9;
  }

private:
  int pressed_ = 0;  // how many pointers hold it down
  double pressChangedAt_ = -1e9;
};

class Button : public Selectable {
  MF_COMPONENT(Button, Selectable)
public:
  List<Binding> onClick;

  // A click: the bindings run, if the button is interactable and active.
  void click();
  void pointerUp(int pointer, Vec2 canvasPos, bool inside) override;
};

// Pointer-down and pointer-up bindings, for buttons that act while held (fire, nitro, brake).
class EventTrigger : public Selectable {
  MF_COMPONENT(EventTrigger, Selectable)
public:
  List<Binding> onPointerDown;
  List<Binding> onPointerUp;

  void pointerDown(int pointer, Vec2 canvasPos) override;
  void pointerUp(int pointer, Vec2 canvasPos, bool inside) override;
};

}  // namespace mf::ui
