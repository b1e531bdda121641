#pragma once
// Slider: a value between min and max, dragged along its rectangle or set by code. Every change
// runs the value-changed bindings with the new value.
#include "engine/ui/selectable.h"

namespace mf::ui {

class Slider : public Selectable {
  MF_COMPONENT(Slider, Selectable)
public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  // The filled part's colour when the slider has no artwork of its own (a health bar is red).
  Color fillColor{0.95f, 0.75f, 0.2f, 1};
  List<Binding> onValueChanged;

  float value() const { return value_; }
  // Kept in [min, max] (rounded for whole numbers); bindings run when the value changes.
  void setValue(float v);
  // The value as a fraction of the range, for drawing the fill.
  float normalizedValue() const;

  void pointerDown(int pointer, Vec2 canvasPos) override;
  void pointerMove(int pointer, Vec2 canvasPos) override;

private:
  void setFromPointer(Vec2 canvasPos);
  float value_ = 0;
};

}  // namespace mf::ui
