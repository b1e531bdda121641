/*
 * Maps a pointer's place along the widget's rectangle to a value. Pointer input and code both go
 * through setValue, which limits the value and runs the bindings only on a real change.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "engine/ui/rect_transform.h"

namespace mf::ui {

MF_DESCRIBE(Slider) {
  t.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("fillColor", &Slider::fillColor)
      .field("value", &Slider::value_)
      .field("onValueChanged", &Slider::onValueChanged);
  t.method("setValue", &Slider::setValue);
}

void Slider::setValue(float v) {
  // Sorted, because minValue may be the larger one for a slider that runs backwards; clamp needs
  // its bounds in order.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN would pass through clamp and never equal value_, so it is replaced first, as are
  // infinities.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  invokeAll(onValueChanged, Value{v});
}

float Slider::normalizedValue() const {
  float span = maxValue - minValue;
  return span == 0 ? 0.0f : std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}

void Slider::setFromPointer(Vec2 p) {
  auto* rt = object().getComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->rect();
  float t = r.width > 0 ? std::clamp((p.x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
  // From 10 to 20, a pointer a quarter of the way along gives 12.5, which whole numbers round to
  // 13.
  setValue(minValue + (maxValue - minValue) * t);
}

void Slider::pointerDown(int pointer, Vec2 p) {
  Selectable::pointerDown(pointer, p);
  if (pointer >= 0) setFromPointer(p);  // keys press without moving the value
}

void Slider::pointerMove(int pointer, Vec2 p) {
  if (isPressed() && pointer >= 0) setFromPointer(p);
}

}  // namespace mf::ui
