/*
 * Gathers raw events between frames and turns them into state that can be asked about at any time
 * in the frame. beginFrame() must run once per frame before the queries: it clears the per-frame
 * sets, then replays the queue in order. Held keys, pointer positions, stick and pad values and
 * overrides last across frames until something changes them.
 */
#include "engine/ui/input.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/input_map.h"

namespace mf::ui {

void Input::push(InputEvent e) { queued_.push_back(std::move(e)); }

std::vector<InputEvent> Input::beginFrame() {
  down_.clear();
  up_.clear();
  taken_.clear();
  lookDrag_ = {};
  std::vector<InputEvent> events;
  // The swap empties the queue in one step, so an event pushed later waits for the next frame.
  events.swap(queued_);
  std::vector<InputEvent> applied;
  for (InputEvent& e : events) {
    switch (e.type) {
      case InputEventType::KeyDown:
        // The continue also skips the push into applied, so repeats never reach routing. A quick
        // press and release within one frame still shows in both down_ and up_, though key() is
        // already false.
        if (!held_.insert(e.key).second) continue;  // auto-repeat of a held key
        down_.insert(e.key);
        break;
      case InputEventType::KeyUp:
        if (!held_.erase(e.key)) continue;
        up_.insert(e.key);
        break;
      case InputEventType::PointerDown:
        if (e.pointer >= 1) touchSeen_ = true;
        pointersHeld_.insert(e.pointer);
        pointers_[e.pointer] = e.position;
        break;
      case InputEventType::PointerMove:
        // The old position must be read before it is overwritten below: a move from (100, 50) to
        // (110, 45) adds (10, -5), and several moves in a frame add up.
        if (lookPointers_.contains(e.pointer)) {
          const Vec2 from = pointerPosition(e.pointer);
          lookDrag_ = {lookDrag_.x + e.position.x - from.x, lookDrag_.y + e.position.y - from.y};
        }
        pointers_[e.pointer] = e.position;
        break;
      case InputEventType::PointerUp:
        lookPointers_.erase(e.pointer);
        pointersHeld_.erase(e.pointer);
        pointers_[e.pointer] = e.position;
        break;
    }
    applied.push_back(std::move(e));
  }
  return applied;
}

bool Input::key(std::string_view name) const { return held_.contains(name); }
bool Input::keyDown(std::string_view name) const { return down_.contains(name); }
bool Input::keyUp(std::string_view name) const { return up_.contains(name); }
bool Input::takeKeyDown(std::string_view name) {
  // The emplace succeeds only for the first caller; beginFrame() clears taken_ so the next press
  // can be taken again.
  return down_.contains(name) && taken_.emplace(name).second;
}

float Input::axis(std::string_view name) const {
  if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
  const AxisBinding* binding = findAxis(name);
  float v = 0;
  if (binding) {
    for (const AxisSource& s : binding->sources) {
      if (!s.positiveKey.empty() && key(s.positiveKey)) v += 1;
      if (!s.negativeKey.empty() && key(s.negativeKey)) v -= 1;
      if (!s.padAxis.empty())
        if (auto it = pad_.find(s.padAxis); it != pad_.end()) v += it->second * s.padScale;
    }
  }
  if (auto it = sticks_.find(name); it != sticks_.end()) v += it->second;
  float lo = binding ? binding->min : -1.0f, hi = binding ? binding->max : 1.0f;
  // Sources add up before the clamp: W held with PadRT at 0.5 makes 1.5, and throttle gives 1. The
  // finite test comes first because clamp would let a NaN through.
  return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f;
}

void Input::setAxisOverride(const std::string& name, float value) { overrides_[name] = value; }
void Input::clearAxisOverride(std::string_view name) {
  if (auto it = overrides_.find(name); it != overrides_.end()) overrides_.erase(it);
}
void Input::clearAxisOverrides() { overrides_.clear(); }
void Input::setGamepadAxis(const std::string& name, float value) { pad_[name] = value; }
void Input::setStickAxis(const std::string& name, float value) { sticks_[name] = value; }

Vec2 Input::pointerPosition(int pointer) const {
  auto it = pointers_.find(pointer);
  return it == pointers_.end() ? Vec2{} : it->second;
}

bool Input::pointerHeld(int pointer) const { return pointersHeld_.contains(pointer); }

void Input::startLookDrag(int pointer) {
  // A pointer already up is refused, or it would stay in the set and its plain moves would count
  // as a drag until its next release.
  if (pointerHeld(pointer)) lookPointers_.insert(pointer);
}

}  // namespace mf::ui
