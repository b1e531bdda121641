#pragma once
// Canvas: the root of a screen-space UI. It scales from its reference resolution to the screen,
// matching width and height equally (a log-average), so layouts hold on any aspect ratio.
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
