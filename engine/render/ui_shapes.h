#pragma once
// The skin's shapes: rounded rectangles with a border, a soft shadow and a top-to-bottom gradient,
// as quads for the UI shader's signed distance (see kUiFs). No textures, one batch with plain
// rectangles, sharp at any size.
#include "engine/render/frame.h"
#include "engine/ui/rect_transform.h"

namespace mf::render {

struct ShapeStyle {
  float radius = 0;  // pixels
  float border = 0;  // pixels, inside the edge
  Color borderColor;
  float shadow = 0;    // blur in pixels; 0 for none
  float gradient = 0;  // the top this much lighter, the bottom a little darker
};

// The shape of rectangle `r` (pixels). With `clip`, only the part of the shape inside it is drawn
// (a bar's fill), and the shadow is left out.
void addShape(UiDrawList& out, const ui::Rect& r, const Color& fill, const ShapeStyle& style, const ui::Rect* clip = nullptr);

}  // namespace mf::render
