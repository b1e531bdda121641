/*
 * Flattens what the world draws into one list of rectangles in draw order, then judges that list.
 * collectShown puts the minimap first, has collect walk each canvas root in sorting order, and
 * keeps the indices of items that no later blocker covers. shownWidgets and checkLayout both start
 * from that result, so they agree on what is visible. Nothing here advances a frame, so the answer
 * describes the scene at the moment of the call.
 */
#include "tests/ui/layout_check.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/minimap/minimap.h"
#include "engine/render/camera.h"
#include "engine/render/ui_draw.h"
#include "engine/ui/canvas.h"
#include "engine/ui/icons.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace mf::ui_check {

// Climbs from the object to its root, putting each name in front, so a Label in A in Canvas gives
// "/Canvas/A/Label".
std::string pathOf(const SceneObject& o) {
  std::string path;
  for (const Transform* t = &o.transform(); t; t = t->parent()) path = "/" + t->object().name() + path;
  return path;
}

namespace {

// Half a pixel of slack: rects meet edge to edge without overlapping.
constexpr float kSlack = 0.5f;

// One object can yield several items, for example a Widget and a Label when it carries both
// components. The pointer is borrowed from the scene; scale is the canvas's factor, needed later
// to measure glyphs.
struct Item {
  SceneObject* object;
  ui::Rect rect;
  enum Kind { Widget, Blocker, Label, Picture } kind;
  float scale = 1;
};

bool inside(const ui::Rect& a, const ui::Rect& b) {  // a within b
  return a.x >= b.x - kSlack && a.y >= b.y - kSlack && a.x + a.width <= b.x + b.width + kSlack &&
         a.y + a.height <= b.y + b.height + kSlack;
}

// The shared strip on an axis is the smaller far edge minus the larger near edge: spans 10-110 and
// 90-190 share 20, spans 10-110 and 110-200 share 0. Both axes must share more than the slack.
bool overlap(const ui::Rect& a, const ui::Rect& b) {
  return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > kSlack &&
         std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > kSlack;
}

// Starts at the parent, so an object is not its own ancestor.
bool isAncestor(const SceneObject& up, const SceneObject& o) {
  for (const Transform* t = o.transform().parent(); t; t = t->parent())
    if (&t->object() == &up) return true;
  return false;
}

std::string describe(const ui::Rect& r) {
  char s[96];
  std::snprintf(s, sizeof s, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.width, r.height);
  return s;
}

// In draw order, as the renderer walks the canvases. A button that fills the screen (a tap to go
// on) hides what lies under it, as a panel does.
void collect(SceneObject& o, float scale, const ui::Rect& screen, std::vector<Item>& out) {
  // Leaves out the whole branch, whereas an object that merely fails the next test still has its
  // children visited.
  if (!o.activeInHierarchy() || o.isDestroyed()) return;
  if (auto* rt = o.getComponent<ui::RectTransform>(); rt && rt->isActiveAndEnabled() && !o.getComponent<ui::Canvas>()) {
    ui::Rect r = rt->screenRect();
    auto* sel = o.getComponent<ui::Selectable>();
    auto* img = o.getComponent<ui::Image>();
    auto* text = o.getComponent<ui::Text>();
    const bool picture = img && img->isActiveAndEnabled() && img->color.a > 0;
    const bool widget = sel && sel->isActiveAndEnabled();
    if (widget) out.push_back({&o, r, Item::Widget, scale});
    // An ordinary button is not a blocker even if it covers another one whole; otherwise the lower
    // button would count as hidden and the overlap would go unreported.
    if (picture && img->raycastTarget && (!widget || inside(screen, r))) out.push_back({&o, r, Item::Blocker, scale});
    else if (picture && !widget) out.push_back({&o, r, Item::Picture, scale});
    if (text && text->isActiveAndEnabled() && !ui::stripMarkup(text->text).empty()) out.push_back({&o, r, Item::Label, scale});
  }
  // Children follow their parent's own items, which keeps the list in draw order.
  for (Transform* c : o.transform().children()) collect(c->object(), scale, screen, out);
}


// What is drawn, in draw order, and which of it a player sees.
struct Shown {
  std::vector<Item> items;
  std::vector<std::size_t> shown;  // indices of the items not hidden under a later panel
};

Shown collectShown(World& world, const ui::Rect& screen) {
  std::vector<std::pair<int, SceneObject*>> canvases;
  for (SceneObject* root : world.scene().roots())
    if (auto* c = root->getComponent<ui::Canvas>(); c && c->isActiveAndEnabled() && root->activeInHierarchy())
      canvases.push_back({c->sortingOrder, root});
  // The stable sort keeps canvases of equal sortingOrder in the order of the scene's roots.
  std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
  // The minimap is drawn over the world and under the UI: a panel over it hides it, and a button
  // over it hides the map.
  Shown out;
  std::vector<Item>& items = out.items;
  // Viewport fractions count y up from the bottom, screen rects down from the top. With origin y
  // 0.7, height 0.25 and a 720-pixel screen, the top edge is (1 - 0.7 - 0.25) * 720 = 36.
  for (SceneObject* root : world.scene().roots())
    if (auto* map = root->getComponent<Minimap>(); map && map->isActiveAndEnabled() && root->activeInHierarchy())
      if (auto* cam = root->getComponent<Camera>(); cam && cam->isActiveAndEnabled())
        items.push_back({root, {cam->viewportOrigin.x * screen.width, (1 - cam->viewportOrigin.y - cam->viewportSize.y) * screen.height,
                                cam->viewportSize.x * screen.width, cam->viewportSize.y * screen.height},
                         Item::Widget});
  for (auto& [order, root] : canvases) collect(*root, root->getComponent<ui::Canvas>()->scaleFactor(), screen, items);

  // A panel drawn later that covers a widget whole hides it from the player (and the pointer).
  auto hidden = [&](std::size_t i) {
    // Only later items can hide this one, and a single blocker must cover it whole: two panels
    // covering half each hide nothing.
    for (std::size_t j = i + 1; j < items.size(); ++j)
      if (items[j].kind == Item::Blocker && items[j].object != items[i].object && !isAncestor(*items[j].object, *items[i].object) &&
          inside(items[i].rect, items[j].rect))
        return true;
    return false;
  };
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!hidden(i)) out.shown.push_back(i);
  return out;
}

ui::Rect screenOf(const World& world) {
  return {0, 0, static_cast<float>(world.screen().width), static_cast<float>(world.screen().height)};
}

}  // namespace

// Paths and rects are copied out, so the result keeps no pointer into the scene.
std::vector<ShownWidget> shownWidgets(World& world) {
  Shown s = collectShown(world, screenOf(world));
  std::vector<ShownWidget> out;
  for (std::size_t i : s.shown)
    if (s.items[i].kind == Item::Widget) out.push_back({pathOf(*s.items[i].object), s.items[i].rect});
  return out;
}

std::vector<std::string> checkLayout(World& world, render::GlyphAtlas& atlas) {
  std::vector<std::string> faults;
  const ui::Rect screen = screenOf(world);
  Shown all = collectShown(world, screen);
  const std::vector<Item>& items = all.items;
  const std::vector<std::size_t>& shown = all.shown;

  std::vector<std::pair<const SceneObject*, ui::Rect>> texts;  // glyph boxes, to keep labels apart
  for (std::size_t i : shown) {
    const Item& it = items[i];
    const std::string name = pathOf(*it.object);
    if (it.kind == Item::Label) {
      const ui::Text& text = *it.object->getComponent<ui::Text>();
      if (text.font == ui::Font::Icon && ui::iconText(text.text).empty())
        faults.push_back(name + ": there is no icon called \"" + text.text + "\"");
      const ui::Rect glyphs = render::textBox(*it.object->getComponent<ui::Text>(), it.rect, it.scale, atlas);
      if (glyphs.width > 0 && !inside(glyphs, it.rect))
        faults.push_back(name + ": its text " + describe(glyphs) + " does not fit its box " + describe(it.rect));
      // Compares with earlier labels only, so each pair is reported once. Testing ancestry one way
      // is enough, since collect lists an ancestor before its descendants.
      for (auto& [other, box] : texts)
        if (glyphs.width > 0 && overlap(glyphs, box) && !isAncestor(*other, *it.object))
          faults.push_back(name + ": its text " + describe(glyphs) + " runs into the text of " + pathOf(*other));
      if (glyphs.width > 0) texts.push_back({it.object, glyphs});
    } else if (!inside(it.rect, screen)) {
      // Panels and pictures are held to this as well as widgets, and sticking out in part counts:
      // x 1250 plus width 100 passes the edge of a 1280 screen.
      faults.push_back(name + " " + describe(it.rect) + " lies outside the screen");
    }
  }

  std::vector<std::pair<std::string, ui::Rect>> widgets;
  // Runs parallel to widgets: the same index names the same item in both.
  std::vector<const SceneObject*> owners;
  for (std::size_t i : shown)
    if (items[i].kind == Item::Widget) {
      widgets.push_back({pathOf(*items[i].object), items[i].rect});
      owners.push_back(items[i].object);
    }
  for (std::size_t a = 0; a < widgets.size(); ++a)
    for (std::size_t b = a + 1; b < widgets.size(); ++b) {
      // A button may sit on its own ancestor, but siblings get no such pardon.
      if (isAncestor(*owners[a], *owners[b]) || isAncestor(*owners[b], *owners[a])) continue;
      if (overlap(widgets[a].second, widgets[b].second))
        faults.push_back(widgets[a].first + " " + describe(widgets[a].second) + " overlaps " + widgets[b].first + " " +
                         describe(widgets[b].second));
    }
  return faults;
}

}  // namespace mf::ui_check
