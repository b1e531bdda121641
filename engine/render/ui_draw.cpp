#include "engine/render/ui_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/text_layout.h"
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

void drawText(const ui::Text& text, const ui::Rect& r, float scale, GlyphAtlas& atlas, UiDrawList& out) {
  std::vector<ui::TextRun> runs = text.runs();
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

// The focused button of a menu shows it: a light wash over the button and a bright frame round it.
void drawFocus(const ui::Rect& r, float scale, UiDrawList& out) {
  const Color frame{1.0f, 0.85f, 0.2f, 1}, wash{1, 1, 1, 0.18f};
  const float w = std::max(2.0f, std::round(4 * scale));
  out.rect(r.x, r.y, r.x + r.width, r.y + r.height, wash);
  out.rect(r.x - w, r.y - w, r.x + r.width + w, r.y, frame);
  out.rect(r.x - w, r.y + r.height, r.x + r.width + w, r.y + r.height + w, frame);
  out.rect(r.x - w, r.y, r.x, r.y + r.height, frame);
  out.rect(r.x + r.width, r.y, r.x + r.width + w, r.y + r.height, frame);
}

// `focused` is the button that the focus group of an enclosing panel rests on, if any.
void drawObject(SceneObject& o, float scale, GlyphAtlas& atlas, UiDrawList& out, const SceneObject* focused) {
  if (!o.activeInHierarchy() || o.isDestroyed()) return;
  if (auto* group = o.getComponent<ui::FocusGroup>(); group && group->isActiveAndEnabled())
    if (ui::Button* b = group->focused()) focused = &b->object();
  if (auto* rt = o.getComponent<ui::RectTransform>(); rt && rt->isActiveAndEnabled()) {
    ui::Rect r = rt->screenRect();
    if (auto* img = o.getComponent<ui::Image>(); img && img->isActiveAndEnabled())
      addFilledRect(out, r, static_cast<int>(img->fillMethod), img->fillAmount(), img->color, img->sprite.empty() ? 0 : out.sprite(img->sprite));
    if (&o == focused) drawFocus(r, scale, out);
    if (auto* s = o.getComponent<ui::Slider>(); s && s->isActiveAndEnabled()) {
      // A slider with no artwork of its own still shows its value: a fill and a handle.
      float t = s->normalizedValue();
      float mid = r.y + r.height * 0.5f, half = std::max(2.0f, r.height * 0.2f);
      out.rect(r.x, mid - half, r.x + r.width * t, mid + half, s->interactable ? Color{0.95f, 0.75f, 0.2f, 1} : Color{0.6f, 0.6f, 0.6f, 1});
      float hx = r.x + r.width * t, hw = std::max(4.0f, r.height * 0.25f);
      out.rect(hx - hw, r.y, hx + hw, r.y + r.height, Color{1, 1, 1, 1});
    }
    if (auto* text = o.getComponent<ui::Text>(); text && text->isActiveAndEnabled() && !text->text.empty())
      drawText(*text, r, scale, atlas, out);
  }
  for (Transform* c : o.transform().children()) drawObject(c->object(), scale, atlas, out, focused);
}

}  // namespace

ui::Rect textBox(const ui::Text& text, const ui::Rect& box, float scale, GlyphAtlas& atlas) {
  ui::Rect r = layoutText(atlas, text.runs(), {box, text.alignment, true, scale}, nullptr);
  if (r.width <= 0 || text.outline.a <= 0) return r;
  const float d = outlineWidth(scale);
  return {r.x - d, r.y - d, r.width + 2 * d, r.height + 2 * d};
}

void UiDrawList::triangle(int texture, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  if (batches.empty() || batches.back().texture != texture)
    batches.push_back({texture, static_cast<int>(vertices.size()), 0});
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
  for (auto& [order, root] : canvases) drawObject(*root, root->getComponent<ui::Canvas>()->scaleFactor(), atlas, out, nullptr);
  for (const ui::GuiLabel& l : gui.labels())
    layoutText(atlas, ui::parseMarkup(l.text, static_cast<float>(l.style.fontSize), l.style.color), {l.rect, l.style.alignment, true, 1},
               &out);
}

}  // namespace mf::render
