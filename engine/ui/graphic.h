#pragma once
// Graphic: something the UI draws, with a colour; a raycast target also catches the pointer, so
// a panel's background stops clicks from reaching what lies behind it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace mf::ui {

class Graphic : public Component {
  MF_COMPONENT(Graphic, Component)
public:
  Color color;
  bool raycastTarget = true;
};

}  // namespace mf::ui
