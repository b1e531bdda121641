#pragma once
// RectTransform: a widget's rectangle, laid out inside its parent's rectangle (or its canvas).
// Canvas units have their origin at the top-left corner with y growing downwards. Anchors are
// fractions of the parent rectangle; the pivot is a fraction of this one; anchoredPosition is the
// offset of the pivot from the anchor point, and sizeDelta is added to the anchors' span.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace mf::ui {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

class Canvas;

class RectTransform : public Component {
  MF_COMPONENT(RectTransform, Component)
public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // In canvas units.
  Rect rect() const;
  // In screen pixels.
  Rect screenRect() const;
  Canvas* canvas() const;
};

}  // namespace mf::ui
