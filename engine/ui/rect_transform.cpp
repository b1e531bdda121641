/*
 * Lays widgets out by walking up the hierarchy on each call: a rectangle is computed from its
 * parent's, up to a canvas or, failing that, the screen. Nothing is cached, so a changed anchor or
 * screen size shows in the next call. Only screenRect turns canvas units into pixels, by the
 * canvas's scale factor.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/ui/canvas.h"

namespace mf::ui {

MF_DESCRIBE(RectTransform) {
  t.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta);
}

MF_DESCRIBE(Canvas) {
  t.field("referenceResolution", &Canvas::referenceResolution).field("sortingOrder", &Canvas::sortingOrder);
}

Canvas* RectTransform::canvas() const {
  // Starts at this object itself, so its own canvas wins over one further up.
  for (const Transform* t = &object().transform(); t; t = t->parent())
    if (auto* c = t->object().getComponent<Canvas>()) return c;
  return nullptr;
}

Rect RectTransform::rect() const {
  Rect parent;
  const Transform* up = object().transform().parent();
  // An object that carries a canvas takes the canvas's whole rectangle, whatever its anchors say.
  if (auto* own = object().getComponent<Canvas>()) {
    return own->rect();
  } else if (up && up->object().getComponent<RectTransform>()) {
    parent = up->object().getComponent<RectTransform>()->rect();
  } else if (Canvas* c = canvas()) {
    parent = c->rect();
  } else {
    const Screen& s = world().screen();
    parent = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
  }
  float minX = parent.x + anchorMin.x * parent.width, maxX = parent.x + anchorMax.x * parent.width;
  float minY = parent.y + anchorMin.y * parent.height, maxY = parent.y + anchorMax.y * parent.height;
  float w = (maxX - minX) + sizeDelta.x, h = (maxY - minY) + sizeDelta.y;
  // With a parent at 0 and 800 wide, anchors 0 and 1, pivot 0.5, no offset and sizeDelta.x -20, w
  // is 780, px is 400 and the left edge is 400 - 390 = 10.
  float px = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
  float py = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Rect RectTransform::screenRect() const {
  Rect r = rect();
  Canvas* c = canvas();
  float s = c ? c->scaleFactor() : 1.0f;
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

float Canvas::scaleFactor() const {
  const Screen& s = world().screen();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || s.width <= 0 || s.height <= 0) return 1.0f;
  // The smaller ratio lets the whole reference area fit: 1280x720 on a 2400x1080 screen gives
  // min(1.875, 1.5) = 1.5, and rect() is then 1600x720.
  return std::min(static_cast<float>(s.width) / referenceResolution.x, static_cast<float>(s.height) / referenceResolution.y);
}

Rect Canvas::rect() const {
  const Screen& s = world().screen();
  float f = scaleFactor();
  return {0, 0, static_cast<float>(s.width) / f, static_cast<float>(s.height) / f};
}

}  // namespace mf::ui
