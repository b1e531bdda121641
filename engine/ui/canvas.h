#pragma once
// Canvas: the root of a screen-space UI. It scales its reference resolution to fit inside the
// screen, so a layout made for the reference size is whole on any aspect ratio: a wider screen
// (a phone in landscape, 21:9) or a taller one (4:3) only adds room on the long side, into which
// widgets anchored to the edges move.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace mf::ui {

class Canvas : public Component {
  MF_COMPONENT(Canvas, Component)
public:
  Vec2 referenceResolution{1280, 720};
  int sortingOrder = 0;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The whole screen in canvas units.
  Rect rect() const;
};

}  // namespace mf::ui
