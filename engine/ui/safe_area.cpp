/*
 * Insets a rectangle on wide canvases by rewriting its anchors, pivot, position and size on each
 * apply(), so other values set there do not last.
 */
#include "engine/ui/safe_area.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "engine/ui/canvas.h"

namespace mf::ui {

MF_DESCRIBE(SafeArea) { t.field("maxInset", &SafeArea::maxInset); }

float SafeArea::insetFor(float canvasWidth, float canvasHeight, float maxInset) {
  const float extra = canvasWidth - canvasHeight * 16.0f / 9.0f;
  // A 1600x720 canvas has 320 extra, so 160 a side, which a maxInset of 48 caps. A negative
  // maxInset counts as 0, keeping clamp's bounds in order.
  return std::clamp(extra * 0.5f, 0.0f, std::max(0.0f, maxInset));
}

void SafeArea::apply() {
  auto* rt = object().getComponent<RectTransform>();
  Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!rt || !canvas) return;
  const Rect c = canvas->rect();
  const float inset = insetFor(c.width, c.height, maxInset);
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = {0, 0};
  rt->sizeDelta = {-2 * inset, 0};
}

}  // namespace mf::ui
