#pragma once
// Input: the state of keys, pointers, gamepad and on-screen sticks, and the events of this frame.
// The window layer and the headless runner feed it the same events; the UI routes them and the
// movement kits read analog axes from it.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace mf::ui {

enum class InputEventType { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp };

struct InputEvent {
  InputEventType type;
  std::string key;      // keys and gamepad buttons: "W", "Space", "Escape", "PadA", ...
  int pointer = 0;      // 0 the mouse, 1 and up touches
  Vec2 position;        // screen pixels, origin top-left
};

class Input {
public:
  // Queues an event for the next frame.
  void push(InputEvent e);
  // Starts a frame: forgets what went down or up last frame, applies the queued events to the held
  // state, and returns them (key repeats dropped) for routing.
  std::vector<InputEvent> beginFrame();

  bool key(std::string_view name) const;
  bool keyDown(std::string_view name) const;  // went down this frame
  bool keyUp(std::string_view name) const;
  // A shortcut's press, handled once: true for the first caller in the frame the key went down,
  // false for any other, so that several listeners for one key (two frame-rate overlays in a
  // scene) act on it once.
  bool takeKeyDown(std::string_view name);

  // Analog axes by name, in [-1, 1] ("throttle" and "brake" in [0, 1]): the sum of the default key
  // map, the gamepad, the on-screen sticks and any scripted value, clamped. See input_map.h.
  float axis(std::string_view name) const;
  // A scripted value that replaces the axis until cleared.
  void setAxisOverride(const std::string& name, float value);
  void clearAxisOverride(std::string_view name);
  void clearAxisOverrides();
  // Raw gamepad axes: "PadLeftX", "PadLeftY", "PadRightX", "PadRightY", "PadLT", "PadRT".
  void setGamepadAxis(const std::string& name, float value);
  // On-screen sticks and pedals write the axis they drive.
  void setStickAxis(const std::string& name, float value);

  Vec2 pointerPosition(int pointer) const;
  bool pointerHeld(int pointer) const;

  // A press that no widget took becomes a look drag: its moves, in screen pixels, add up to
  // lookDrag() for the frame, until that pointer is released.
  void startLookDrag(int pointer);
  Vec2 lookDrag() const { return lookDrag_; }
  // Whether a touch (pointer 1 and up) has ever been pressed on this input.
  bool touchSeen() const { return touchSeen_; }

private:
  std::vector<InputEvent> queued_;
  std::set<std::string, std::less<>> held_, down_, up_, taken_;
  std::map<std::string, float, std::less<>> overrides_, pad_, sticks_;
  std::map<int, Vec2> pointers_;
  std::set<int> pointersHeld_;
  std::set<int> lookPointers_;
  Vec2 lookDrag_;
  bool touchSeen_ = false;
};

}  // namespace mf::ui
