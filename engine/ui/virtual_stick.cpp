/*
 * Turns a held pointer's position into axis values for the input state. Presses and moves go
 * through follow(), and release and disabling set both axes to 0; all of them end in set().
 */
#include "engine/ui/virtual_stick.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace mf::ui {

MF_DESCRIBE(VirtualStick) { t.field("axisX", &VirtualStick::axisX).field("axisY", &VirtualStick::axisY); }

void VirtualStick::set(Vec2 v) {
  value_ = v;
  UiSystem* ui = UiSystem::of(world());
  if (!ui) return;
  if (!axisX.empty()) ui->inputState().setStickAxis(axisX, v.x);
  if (!axisY.empty()) ui->inputState().setStickAxis(axisY, v.y);
}

void VirtualStick::follow(Vec2 p) {
  auto* rt = object().getComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->rect();
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // Avoids dividing by zero; the axes keep their last values.
  if (hw <= 0 || hh <= 0) return;
  // Canvas y grows downwards; a stick pushed up reads positive.
  set({std::clamp((p.x - (r.x + hw)) / hw, -1.0f, 1.0f), std::clamp(((r.y + hh) - p.y) / hh, -1.0f, 1.0f)});
}

void VirtualStick::pointerDown(int pointer, Vec2 p) {
  Selectable::pointerDown(pointer, p);
  if (pointer >= 0) follow(p);
}

void VirtualStick::pointerMove(int pointer, Vec2 p) {
  if (isPressed() && pointer >= 0) follow(p);
}

void VirtualStick::pointerUp(int pointer, Vec2 p, bool inside) {
  Selectable::pointerUp(pointer, p, inside);
  // With two pointers on the stick, only the last one to leave recentres it.
  if (!isPressed()) set({});
}

// Needed because UiSystem sends no pointerUp to an inactive widget; without this, a stick disabled
// while held would leave its axes deflected.
void VirtualStick::onDisable() {
  Selectable::onDisable();
  set({});
}

}  // namespace mf::ui
