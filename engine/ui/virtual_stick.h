#pragma once
// VirtualStick: an on-screen stick or pedal. While a pointer holds it, the pointer's offset from
// the widget's centre, as a fraction of its half-size, drives the named axes; letting go returns
// them to 0. A pedal is a stick with only one axis named.
#include <string>

#include "engine/ui/selectable.h"

namespace mf::ui {

class VirtualStick : public Selectable {
  MF_COMPONENT(VirtualStick, Selectable)
public:
  std::string axisX;  // e.g. "steering"; empty for none
  std::string axisY;  // e.g. "throttle"; up is positive; empty for none

  void pointerDown(int pointer, Vec2 canvasPos) override;
  void pointerMove(int pointer, Vec2 canvasPos) override;
  void pointerUp(int pointer, Vec2 canvasPos, bool inside) override;
  Vec2 value() const { return value_; }

protected:
  void onDisable() override;

private:
  void set(Vec2 v);
  void follow(Vec2 canvasPos);
  Vec2 value_;
};

}  // namespace mf::ui
