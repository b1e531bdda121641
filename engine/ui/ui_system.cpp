/*
 * Each frame drops the previous labels, lays out the notices again and then routes the queued
 * input events. A press looks for its target in a list built in drawing order and searched from
 * the end, so that what is drawn last is hit first. The widget that accepts it is captured by
 * handle under its pointer or key, and later moves and releases go to that widget wherever the
 * pointer is by then. Captures are dropped when a scene unloads.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/appear.h"
#include "engine/ui/safe_area.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace mf::ui {
namespace {

// A pointer target with its rectangle in screen pixels, the space in which events give their
// positions.
struct Candidate {
  SceneObject* object;
  Rect screen;
};

void collect(SceneObject& o, std::vector<Candidate>& out) {
  // An inactive object hides its whole subtree, whereas one without a usable RectTransform is only
  // left out itself and its children are still visited.
  if (!o.activeInHierarchy() || o.isDestroyed()) return;
  auto* rt = o.getComponent<RectTransform>();
  if (rt && rt->isActiveAndEnabled()) {
    auto* g = o.getComponent<Graphic>();
    auto* s = o.getComponent<Selectable>();
    if ((g && g->isActiveAndEnabled() && g->raycastTarget) || (s && s->isActiveAndEnabled()))
      out.push_back({&o, rt->screenRect()});
  }
  for (Transform* c : o.transform().children()) collect(c->object(), out);
}

// Every pointer target in drawing order: canvases by sorting order, then hierarchy order.
std::vector<Candidate> targets(Scene& scene) {
  std::vector<std::pair<int, SceneObject*>> canvases;
  for (SceneObject* root : scene.roots())
    if (auto* c = root->getComponent<Canvas>(); c && root->activeInHierarchy()) canvases.push_back({c->sortingOrder, root});
  // Stable, so canvases of equal sorting order keep the order of the scene's roots.
  std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<Candidate> out;
  for (auto& [order, root] : canvases) collect(*root, out);
  return out;
}

// Undoes the scaling of RectTransform::screenRect, so widgets can compare the point with rect().
Vec2 toCanvas(SceneObject& o, Vec2 screen) {
  auto* rt = o.getComponent<RectTransform>();
  Canvas* c = rt ? rt->canvas() : nullptr;
  float s = c ? c->scaleFactor() : 1.0f;
  return {screen.x / s, screen.y / s};
}

// Captures hold handles, not pointers, because a widget may be gone by the next event; callers
// test the result for null.
Selectable* resolve(Handle h) { return Ref<Selectable>::fromHandle(h).get(); }

}  // namespace

UiSystem* UiSystem::of(World& world) { return world.findSystem<UiSystem>(); }

Gui& Gui::of(World& world) {
  if (UiSystem* ui = UiSystem::of(world)) return ui->gui();
  // Stands in when the world has no UI system. Clearing it on each call keeps labels that nobody
  // shows from piling up.
  static Gui sink;
  sink.clear();
  return sink;
}

SceneObject* UiSystem::hitAt(Scene& scene, Vec2 p) const {
  auto list = targets(scene);
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->screen.contains(p)) return it->object;
  return nullptr;
}

Selectable* UiSystem::pressTargetAt(Scene& scene, Vec2 p) const {
  SceneObject* hit = hitAt(scene, p);
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    // The nearest enabled Selectable decides: one that is not interactable ends the search with
    // null, so the press does not pass on to a parent.
    if (auto* s = t->object().getComponent<Selectable>(); s && s->isActiveAndEnabled())
      return s->interactable ? s : nullptr;
    if (t->object().getComponent<Canvas>()) break;
  }
  return nullptr;
}

bool UiSystem::press(Selectable& target, int pointer) {
  if (!target.isActiveAndEnabled() || !target.interactable) return false;
  Vec2 pos = toCanvas(target.object(), input_.pointerPosition(pointer));
  target.scene().dispatch(target, "pointerDown", [&] { target.pointerDown(pointer, pos); });
  return true;
}

bool UiSystem::release(Selectable& target, int pointer, bool inside) {
  // An inactive widget gets no pointerUp. One that merely stopped being interactable does, so its
  // count of holding pointers still goes down, though the result is false.
  if (!target.isActiveAndEnabled()) return false;
  Vec2 pos = toCanvas(target.object(), input_.pointerPosition(pointer));
  target.scene().dispatch(target, "pointerUp", [&] { target.pointerUp(pointer, pos, inside); });
  return target.interactable;
}

void UiSystem::route(World& world, const InputEvent& e) {
  Scene& scene = world.scene();
  switch (e.type) {
    case InputEventType::PointerDown: {
      Selectable* s = pressTargetAt(scene, e.position);
      if (s && press(*s, e.pointer)) pointerCaptures_[e.pointer] = s->handle();
      // A press on the open view, with nothing drawn under it, turns the camera instead.
      else if (!hitAt(scene, e.position)) input_.startLookDrag(e.pointer);
      break;
    }
    case InputEventType::PointerMove: {
      auto it = pointerCaptures_.find(e.pointer);
      if (it == pointerCaptures_.end()) break;
      // Sent without a hit test, so a slider or stick keeps following a pointer that has left its
      // rectangle.
      if (Selectable* s = resolve(it->second)) {
        Vec2 pos = toCanvas(s->object(), e.position);
        scene.dispatch(*s, "pointerMove", [&] { s->pointerMove(e.pointer, pos); });
      }
      break;
    }
    case InputEventType::PointerUp: {
      auto it = pointerCaptures_.find(e.pointer);
      if (it == pointerCaptures_.end()) break;
      // Copied and erased before the release, whose bindings may run code that changes the map;
      // `it` is not used after that.
      Handle h = it->second;
      pointerCaptures_.erase(it);
      // Letting go over a child, such as a button's label, still counts as inside, because
      // pressTargetAt climbs to the same Selectable.
      if (Selectable* s = resolve(h)) release(*s, e.pointer, pressTargetAt(scene, e.position) == s);
      break;
    }
    case InputEventType::KeyDown: {
      // The topmost active widget bound to the key takes it.
      Selectable* bound = nullptr;
      // No break on a match: the list runs from bottom to top, so the last match is the topmost.
      // If that one is not interactable, press() refuses and no lower widget gets the key.
      for (const auto& c : targets(scene))
        for (Selectable* s : c.object->getComponents<Selectable>())
          if (s->isActiveAndEnabled() && s->boundTo(e.key)) bound = s;
      // Pointer -1 stands for keys; sliders and sticks ignore the position of a negative pointer.
      if (bound && press(*bound, -1)) keyCaptures_[e.key] = bound->handle();
      break;
    }
    case InputEventType::KeyUp: {
      auto it = keyCaptures_.find(e.key);
      if (it == keyCaptures_.end()) break;
      Handle h = it->second;
      keyCaptures_.erase(it);
      // A key has no position, so its release counts as inside and a bound button clicks.
      if (Selectable* s = resolve(h)) release(*s, -1, true);
      break;
    }
  }
}

void UiSystem::showNotices(World& world) {
  constexpr double kSeconds = 8.0;
  constexpr std::size_t kShown = 3;
  const double now = world.time().unscaledTime;
  for (log::Notice& n : log::noticesAfter(noticesSeen_)) {
    // Remembering the number means each notice is taken from the log once.
    noticesSeen_ = n.number;
    // The same notice again (a slider moved while the disk is full) only stays longer.
    std::erase_if(notices_, [&](const ShownNotice& s) { return s.text == n.text; });
    notices_.push_back({std::move(n.text), now + kSeconds});
  }
  std::erase_if(notices_, [&](const ShownNotice& s) { return s.until < now; });
  // Drops the oldest: with five notices left, the first two go.
  if (notices_.size() > kShown) notices_.erase(notices_.begin(), notices_.end() - kShown);

  const float w = static_cast<float>(world.screen().width);
  const float h = static_cast<float>(world.screen().height);
  GuiStyle style;
  style.alignment = TextAnchor::LowerCenter;
  // A screen 720 high gives size 22; below 384 the minimum of 12 applies.
  style.fontSize = std::max(12, static_cast<int>(h / 32));
  style.color = Color{1.0f, 0.85f, 0.3f, 1.0f};
  const float line = static_cast<float>(style.fontSize) * 1.4f;
  float bottom = h * 0.97f;
  // Walks from newest to oldest, so the newest notice is at the bottom and older ones stack above
  // it.
  for (auto it = notices_.rbegin(); it != notices_.rend(); ++it, bottom -= line)
    gui_.label(Rect{0, bottom - line, w, line}, style, it->text);
}

void UiSystem::input(World& world) {
  // Must come before showNotices, which adds its labels anew each frame.
  gui_.clear();
  showNotices(world);
  // Events pushed before this frame; handlers may push more, which wait for the next frame.
  for (const InputEvent& e : input_.beginFrame()) route(world, e);
}

void UiSystem::sceneUnloading(Scene&) {
  pointerCaptures_.clear();
  keyCaptures_.clear();
}

}  // namespace mf::ui

#include "engine/ui/focus_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_stick.h"

namespace mf::ui {
// Safe to repeat: a world that already has a UI system gets that one back. The loop exists only to
// evaluate staticType() for each listed type; its body does nothing.
UiSystem& install(World& world) {
  for (const TypeInfo* t : {&RectTransform::staticType(), &Canvas::staticType(), &Graphic::staticType(),
                            &Text::staticType(), &Image::staticType(), &Selectable::staticType(),
                            &Button::staticType(), &EventTrigger::staticType(), &Slider::staticType(),
                            &VirtualStick::staticType(), &FocusGroup::staticType(), &Appear::staticType(),
                            &SafeArea::staticType()})
    (void)t;
  if (UiSystem* ui = UiSystem::of(world)) return *ui;
  return static_cast<UiSystem&>(world.addSystem(std::make_unique<UiSystem>()));
}
}  // namespace mf::ui
