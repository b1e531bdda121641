#pragma once
// SafeArea: keeps a full-screen layer (the HUD) clear of the rounded corners and camera notch of a
// wide phone. On screens up to 16:9 it fills its parent; on wider ones it stands in from the left
// and right edges by part of the extra width, at most `maxInset` canvas units a side, so the
// corner buttons stay in reach of the thumbs and out of the notch.
#include "engine/core/behaviour.h"

namespace mf::ui {

class SafeArea : public Behaviour {
  MF_COMPONENT(SafeArea, Behaviour)
public:
  float maxInset = 48;

  // The inset of each side, in canvas units, for a canvas this wide and high.
  static float insetFor(float canvasWidth, float canvasHeight, float maxInset);
  // Lays the object's rectangle out for the screen as it is now; also done every frame.
  void apply();

  void lateUpdate() override { apply(); }

protected:
  void onEnable() override { apply(); }
};

}  // namespace mf::ui
