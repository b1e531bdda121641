#include "engine/render/ui_shapes.h"

#include <algorithm>
#include <cmath>

namespace mf::render {
namespace {

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color shade(const Color& c, float by) {
  if (by >= 0) return {c.r + (1 - c.r) * by, c.g + (1 - c.g) * by, c.b + (1 - c.b) * by, c.a};
  return {c.r * (1 + by), c.g * (1 + by), c.b * (1 + by), c.a};
}

Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

struct Shape {
  float cx, cy, hx, hy, radius, border, soft;
  Color borderColor;
};

// The quad (x0, y0)-(x1, y1) of `shape`, coloured `top` at y0 and `bottom` at y1.
void quad(UiDrawList& out, float x0, float y0, float x1, float y1, const Color& top, const Color& bottom, const Shape& s) {
  if (x1 <= x0 || y1 <= y0) return;
  auto v = [&](float x, float y, const Color& c) {
    UiVertex p{x, y, 0.5f, 0.5f, byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    p.sx = x - s.cx, p.sy = y - s.cy, p.hx = s.hx, p.hy = s.hy;
    p.radius = s.radius, p.border = s.border, p.soft = s.soft;
    p.br = byte(s.borderColor.r), p.bg = byte(s.borderColor.g), p.bb = byte(s.borderColor.b), p.ba = byte(s.borderColor.a);
    return p;
  };
  UiVertex a = v(x0, y0, top), b = v(x1, y0, top), c = v(x1, y1, bottom), d = v(x0, y1, bottom);
  out.triangle(0, a, b, c);
  out.triangle(0, a, c, d);
}

// The quad (x0, y0)-(x1, y1) less the hole (hx0, hy0)-(hx1, hy1) inside it, as up to four strips of
// `shape`; the hole, when `fillHole`, as a plain quad of the same colours. The signed distance is
// only worked out near the edges that way: on a software renderer the middle of a big card is then
// as cheap as a plain rectangle. `colourAt` gives the gradient's colour at a height.
template <typename ColourAt>
void ring(UiDrawList& out, float x0, float y0, float x1, float y1, float hx0, float hy0, float hx1, float hy1, const Shape& s,
          ColourAt colourAt, bool fillHole) {
  if (hx1 - hx0 < 4 || hy1 - hy0 < 4) {
    quad(out, x0, y0, x1, y1, colourAt(y0), colourAt(y1), s);
    return;
  }
  quad(out, x0, y0, x1, hy0, colourAt(y0), colourAt(hy0), s);
  quad(out, x0, hy1, x1, y1, colourAt(hy1), colourAt(y1), s);
  quad(out, x0, hy0, hx0, hy1, colourAt(hy0), colourAt(hy1), s);
  quad(out, hx1, hy0, x1, hy1, colourAt(hy0), colourAt(hy1), s);
  if (fillHole) quad(out, hx0, hy0, hx1, hy1, colourAt(hy0), colourAt(hy1), {0, 0, 0, 0, 0, 0, 0, {}});
}

}  // namespace

void addShape(UiDrawList& out, const ui::Rect& r, const Color& fill, const ShapeStyle& style, const ui::Rect* clip) {
  if (r.width <= 0 || r.height <= 0 || (fill.a <= 0 && (style.border <= 0 || style.borderColor.a <= 0))) return;
  const float hx = r.width * 0.5f, hy = r.height * 0.5f, cx = r.x + hx, cy = r.y + hy;
  const float radius = std::clamp(style.radius, 0.0f, std::min(hx, hy));
  if (style.shadow > 0 && !clip) {
    // Below and a little down, as if lit from above; as opaque as the shape it lies under.
    const float b = style.shadow, dy = std::round(b * 0.35f);
    const Color dark{0, 0, 0, 0.4f * std::max(fill.a, style.borderColor.a)};
    // Under a nearly opaque shape the middle of its shadow is never seen, so it is not drawn.
    const float in = radius + 2;
    const bool hidden = fill.a >= 0.9f;
    ring(out, r.x - b, r.y - b + dy, r.x + r.width + b, r.y + r.height + b + dy, hidden ? r.x + in : 0, r.y + in,
         hidden ? r.x + r.width - in : 0, r.y + r.height - in, {cx, cy + dy, hx, hy, radius + b * 0.25f, 0, b * 0.75f, dark},
         [&](float) { return dark; }, false);
  }
  const Color top = shade(fill, style.gradient), bottom = shade(fill, -0.6f * style.gradient);
  const Shape shape{cx, cy, hx, hy, radius, style.border, 0.6f, style.borderColor};
  // A pixel beyond the edge, for the anti-aliased rim.
  float x0 = r.x - 1, y0 = r.y - 1, x1 = r.x + r.width + 1, y1 = r.y + r.height + 1;
  if (clip) {
    x0 = std::max(x0, clip->x), y0 = std::max(y0, clip->y);
    x1 = std::min(x1, clip->x + clip->width), y1 = std::min(y1, clip->y + clip->height);
  }
  const float span = r.height + 2, in = std::max(radius, style.border) + 2;
  ring(out, x0, y0, x1, y1, std::max(x0, r.x + in), std::max(y0, r.y + in), std::min(x1, r.x + r.width - in),
       std::min(y1, r.y + r.height - in), shape, [&](float y) { return mix(top, bottom, (y - (r.y - 1)) / span); }, true);
}

}  // namespace mf::render
