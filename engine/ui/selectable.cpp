/*
 * Turns pointer presses into bindings. The base class counts the pointers holding a widget, and
 * the derived classes call it first and then decide whether to run their bindings, at release for
 * a click or at both ends for a trigger.
 */
#include "engine/ui/selectable.h"

#include "engine/core/world.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace mf::ui {

MF_DESCRIBE(Selectable) {
  t.field("interactable", &Selectable::interactable).field("key", &Selectable::key).field("pad", &Selectable::pad);
  t.method("isPressed", &Selectable::isPressed);
}

void Selectable::pointerDown(int, Vec2) {
  if (pressed_++ == 0) pressChangedAt_ = world().time().unscaledTime;
}
void Selectable::pointerUp(int, Vec2, bool) {
  // The check for 0 keeps an up that arrives after onDisable reset the count from making it
  // negative.
  if (pressed_ > 0 && --pressed_ == 0) pressChangedAt_ = world().time().unscaledTime;
}

MF_DESCRIBE(Button) {
  t.field("onClick", &Button::onClick);
  t.method("click", &Button::click);
}

void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  invokeAll(onClick);
}

void Button::pointerUp(int pointer, Vec2 canvasPos, bool inside) {
  // Read before the base call, which may bring the count to 0.
  bool wasPressed = isPressed();
  Selectable::pointerUp(pointer, canvasPos, inside);
  if (wasPressed && inside) click();
}

MF_DESCRIBE(EventTrigger) {
  t.field("onPointerDown", &EventTrigger::onPointerDown).field("onPointerUp", &EventTrigger::onPointerUp);
}

void EventTrigger::pointerDown(int pointer, Vec2 canvasPos) {
  Selectable::pointerDown(pointer, canvasPos);
  if (interactable) invokeAll(onPointerDown);
}

void EventTrigger::pointerUp(int pointer, Vec2 canvasPos, bool inside) {
  bool wasPressed = isPressed();
  Selectable::pointerUp(pointer, canvasPos, inside);
  // Unlike a click, this runs even when the pointer has slid off the widget, so a held action
  // ends.
  if (wasPressed && interactable) invokeAll(onPointerUp);
}

}  // namespace mf::ui
