#include "engine/render/ui_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/text_layout.h"
#include "engine/render/ui_shapes.h"
#include "engine/ui/appear.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace mf::render {
namespace {

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

UiVertex vertex(const ui::Rect& r, float x, float y, const Color& c) {
  return {x, y, (x - r.x) / r.width, (y - r.y) / r.height, byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

float outlineWidth(float scale) { return std::max(1.0f, std::round(2 * scale)); }

// How a subtree is drawn while it animates: positions map by x' = a x + b, and alpha multiplies.
struct Motion {
  float a = 1, bx = 0, by = 0, alpha = 1;
  ui::Rect apply(const ui::Rect& r) const { return {a * r.x + bx, a * r.y + by, a * r.width, a * r.height}; }
  // This motion, then a scale by `s` about the point (cx, cy) of its output.
  Motion scaledAbout(float s, float cx, float cy) const { return {a * s, s * bx + cx * (1 - s), s * by + cy * (1 - s), alpha}; }
};

Color faded(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

void drawText(const ui::Text& text, const ui::Rect& r, float scale, float alpha, GlyphAtlas& atlas, UiDrawList& out) {
  std::vector<ui::TextRun> runs = text.runs();
  for (ui::TextRun& run : runs) run.color.a *= alpha;
  if (text.outline.a > 0) {
    // The outline is the text itself in the outline colour, drawn at eight offsets beneath it.
    std::vector<ui::TextRun> shadow = runs;
    for (ui::TextRun& run : shadow) run.color = {text.outline.r, text.outline.g, text.outline.b, text.outline.a * run.color.a};
    const float d = outlineWidth(scale);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (dx != 0 || dy != 0)
          layoutText(atlas, shadow, {{r.x + dx * d, r.y + dy * d, r.width, r.height}, text.alignment, true, scale}, &out);
  }
  layoutText(atlas, runs, {r, text.alignment, true, scale}, &out);
}

// The focused button of a menu shows it: a light wash over the button and a bright rounded frame
// round it.
void drawFocus(const ui::Rect& r, float radius, float scale, float alpha, UiDrawList& out) {
  const Color frame{1.0f, 0.85f, 0.2f, alpha}, wash{1, 1, 1, 0.18f * alpha};
  const float w = std::max(2.0f, std::round(4 * scale));
  addShape(out, r, wash, {radius, 0, {}, 0, 0});
  addShape(out, {r.x - w, r.y - w, r.width + 2 * w, r.height + 2 * w}, {frame.r, frame.g, frame.b, 0},
           {radius + w, w, frame, 0, 0});
}

// A button held down sinks a little and darkens; let go, it springs back.
float pressDepth(const ui::Selectable& s, double now) {
  const double since = now - s.pressChangedAt();
  if (s.isPressed()) return std::min(1.0f, static_cast<float>(since / 0.06));
  return std::max(0.0f, 1.0f - static_cast<float>(since / 0.12));
}

void drawImage(const ui::Image& img, const ui::Rect& r, float scale, const Color& fill, UiDrawList& out) {
  const bool skinned = img.cornerRadius > 0 || img.borderWidth > 0 || img.shadow > 0 || img.gradient > 0;
  if (!skinned || !img.sprite.empty() || img.fillMethod == ui::FillMethod::Radial360) {
    addFilledRect(out, r, static_cast<int>(img.fillMethod), img.fillAmount(), fill, img.sprite.empty() ? 0 : out.sprite(img.sprite));
    return;
  }
  ShapeStyle style{img.cornerRadius * scale, std::round(img.borderWidth * scale), faded(img.borderColor, fill.a),
                   img.shadow * scale, img.gradient};
  const float t = img.fillAmount();
  if (img.fillMethod == ui::FillMethod::Horizontal) {
    ui::Rect clip{r.x - 1, r.y - 1, r.width * t + 1, r.height + 2};
    if (t > 0) addShape(out, r, fill, style, &clip);
  } else if (img.fillMethod == ui::FillMethod::Vertical) {
    ui::Rect clip{r.x - 1, r.y + r.height * (1 - t), r.width + 2, r.height * t + 1};
    if (t > 0) addShape(out, r, fill, style, &clip);
  } else {
    addShape(out, r, fill, style);
  }
}

// A slider with no artwork of its own still shows its value: a rounded fill inside its track and,
// when the player can drag it, a round handle.
void drawSlider(const ui::Slider& s, const ui::Rect& r, float scale, float alpha, UiDrawList& out) {
  const float t = s.normalizedValue(), inset = std::max(1.0f, std::round(2 * scale));
  ui::Rect inner{r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset};
  ui::Rect clip{inner.x - 1, inner.y - 1, inner.width * t + 1, inner.height + 2};
  if (t > 0) addShape(out, inner, faded(s.fillColor, alpha), {inner.height * 0.5f, 0, {}, 0, 0.35f}, &clip);
  if (!s.interactable) return;
  const float d = r.height + 8 * scale, hx = inner.x + inner.width * t;
  addShape(out, {hx - d * 0.5f, r.y + r.height * 0.5f - d * 0.5f, d, d}, {1, 1, 1, alpha}, {d * 0.5f, 0, {}, 4 * scale, 0.1f});
}

// Whether a component is drawn: on a closing panel (a ghost) the objects are off, so only the
// components' own switches count.
bool drawn(const Component* c, bool ghost) { return c && (ghost ? c->enabled() : c->isActiveAndEnabled()); }

// `focused` is the button that the focus group of an enclosing panel rests on, if any. `ghost`: a
// panel that has just gone off, drawn once more as it fades out.
void drawObject(SceneObject& o, float scale, double now, Motion motion, GlyphAtlas& atlas, UiDrawList& out,
                const SceneObject* focused, bool ghost = false) {
  if (o.isDestroyed()) return;
  auto* appear = o.getComponent<ui::Appear>();
  float closing = 0;
  if (ghost) {
    if (!o.activeSelf()) return;
  } else if (!o.activeInHierarchy()) {
    // Reached from a drawn parent, so it is off itself: a panel that has just closed fades out.
    if (!appear || (closing = appear->closing(now)) <= 0) return;
    ghost = true;
  }
  if (auto* group = o.getComponent<ui::FocusGroup>(); !ghost && drawn(group, ghost))
    if (ui::Button* b = group->focused()) focused = &b->object();
  if (auto* rt = o.getComponent<ui::RectTransform>(); drawn(rt, ghost)) {
    ui::Rect r = motion.apply(rt->screenRect());
    auto* sel = o.getComponent<ui::Selectable>();
    const float press = !ghost && drawn(sel, ghost) ? pressDepth(*sel, now) : 0.0f;
    if (closing > 0) {
      motion = motion.scaledAbout(0.97f + 0.03f * closing, r.x + r.width * 0.5f, r.y + r.height * 0.5f);
      motion.alpha *= closing;
    } else if (drawn(appear, ghost) && !ghost) {
      const float p = appear->progress(now);
      motion = motion.scaledAbout(0.94f + 0.06f * p, r.x + r.width * 0.5f, r.y + r.height * 0.5f);
      motion.alpha *= p;
    }
    if (press > 0) motion = motion.scaledAbout(1 - 0.05f * press, r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    r = motion.apply(rt->screenRect());
    const float s = scale * motion.a;
    auto* img = o.getComponent<ui::Image>();
    if (drawn(img, ghost)) {
      Color fill = faded(img->color, motion.alpha);
      if (sel && !sel->interactable && !o.getComponent<ui::Slider>()) fill = {fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.6f, fill.a};
      if (press > 0) fill = {fill.r * (1 - 0.2f * press), fill.g * (1 - 0.2f * press), fill.b * (1 - 0.2f * press), fill.a};
      drawImage(*img, r, s, fill, out);
    }
    if (!ghost && &o == focused) drawFocus(r, img ? img->cornerRadius * s : 0, s, motion.alpha, out);
    if (auto* slider = o.getComponent<ui::Slider>(); drawn(slider, ghost)) drawSlider(*slider, r, s, motion.alpha, out);
    if (auto* text = o.getComponent<ui::Text>(); drawn(text, ghost) && !text->text.empty())
      drawText(*text, r, s, motion.alpha, atlas, out);
  }
  for (Transform* c : o.transform().children()) drawObject(c->object(), scale, now, motion, atlas, out, focused, ghost);
}

}  // namespace

ui::Rect textBox(const ui::Text& text, const ui::Rect& box, float scale, GlyphAtlas& atlas) {
  ui::Rect r = layoutText(atlas, text.runs(), {box, text.alignment, true, scale}, nullptr);
  if (r.width <= 0 || text.outline.a <= 0) return r;
  const float d = outlineWidth(scale);
  return {r.x - d, r.y - d, r.width + 2 * d, r.height + 2 * d};
}

void UiDrawList::triangle(int texture, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  const bool shaped = a.hx > 0;
  if (batches.empty() || batches.back().texture != texture || batches.back().shaped != shaped)
    batches.push_back({texture, static_cast<int>(vertices.size()), 0, shaped});
  vertices.insert(vertices.end(), {a, b, c});
  batches.back().count += 3;
}

void UiDrawList::quad(int texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& c) {
  if (x1 <= x0 || y1 <= y0 || c.a <= 0) return;
  std::uint8_t r = byte(c.r), g = byte(c.g), b = byte(c.b), a = byte(c.a);
  UiVertex p0{x0, y0, u0, v0, r, g, b, a}, p1{x1, y0, u1, v0, r, g, b, a}, p2{x1, y1, u1, v1, r, g, b, a},
      p3{x0, y1, u0, v1, r, g, b, a};
  triangle(texture, p0, p1, p2);
  triangle(texture, p0, p2, p3);
}

int UiDrawList::sprite(const std::string& path) {
  for (std::size_t i = 0; i < sprites.size(); ++i)
    if (sprites[i] == path) return 2 + static_cast<int>(i);
  sprites.push_back(path);
  return 1 + static_cast<int>(sprites.size());
}

void addFilledRect(UiDrawList& out, const ui::Rect& r, int method, float amount, const Color& c, int texture) {
  if (r.width <= 0 || r.height <= 0) return;
  float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  amount = std::clamp(amount, 0.0f, 1.0f);
  auto part = [&](float a, float b, float cx, float d) {
    out.quad(texture, a, b, cx, d, (a - x0) / r.width, (b - y0) / r.height, (cx - x0) / r.width, (d - y0) / r.height, c);
  };
  switch (static_cast<ui::FillMethod>(method)) {
    case ui::FillMethod::None: part(x0, y0, x1, y1); return;
    case ui::FillMethod::Horizontal: part(x0, y0, x0 + r.width * amount, y1); return;
    case ui::FillMethod::Vertical: part(x0, y1 - r.height * amount, x1, y1); return;
    case ui::FillMethod::Radial360: break;
  }
  if (amount <= 0 || c.a <= 0) return;
  // Clockwise from the top, as a fan from the centre to points on the border. The corners are
  // among the points so that a full fill is the whole rectangle.
  float cx = x0 + r.width * 0.5f, cy = y0 + r.height * 0.5f, hw = r.width * 0.5f, hh = r.height * 0.5f;
  float end = amount * 2 * kPi;
  std::vector<float> angles;
  for (int i = 0; i <= 48; ++i) angles.push_back(end * static_cast<float>(i) / 48.0f);
  float corner = std::atan2(hw, hh);  // angle from the top to the top-right corner
  for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
    if (a < end) angles.push_back(a);
  std::sort(angles.begin(), angles.end());
  auto border = [&](float a) {
    float dx = std::sin(a), dy = -std::cos(a);
    float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    return vertex(r, cx + dx * t, cy + dy * t, c);
  };
  UiVertex centre = vertex(r, cx, cy, c);
  for (std::size_t i = 0; i + 1 < angles.size(); ++i)
    if (angles[i + 1] > angles[i]) out.triangle(texture, centre, border(angles[i]), border(angles[i + 1]));
}

void buildUi(Scene& scene, const ui::Gui& gui, GlyphAtlas& atlas, UiDrawList& out) {
  std::vector<std::pair<int, SceneObject*>> canvases;
  for (SceneObject* root : scene.roots())
    if (auto* c = root->getComponent<ui::Canvas>(); c && c->isActiveAndEnabled() && root->activeInHierarchy())
      canvases.push_back({c->sortingOrder, root});
  std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
  const double now = scene.world().time().unscaledTime;
  for (auto& [order, root] : canvases)
    drawObject(*root, root->getComponent<ui::Canvas>()->scaleFactor(), now, {}, atlas, out, nullptr);
  for (const ui::GuiLabel& l : gui.labels())
    layoutText(atlas, ui::parseMarkup(l.text, static_cast<float>(l.style.fontSize), l.style.color), {l.rect, l.style.alignment, true, 1},
               &out);
}

}  // namespace mf::render
