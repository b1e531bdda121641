#pragma once
// The names the game's input uses for SDL's keys, gamepad buttons and axes, and the pointer
// numbers of touches. Kept apart from the window so that they can be tested with no display.
#include <cstdint>
#include <map>
#include <string>

namespace mf::platform {

// "W", "Space", "Escape", "Return", "Up", "F1", "Left Shift", ...; empty for keys with no name.
std::string keyName(std::int32_t sdlKeycode);
// "PadA", "PadB", "PadX", "PadY", "PadBack", "PadGuide", "PadStart", "PadLeftStick",
// "PadRightStick", "PadLB", "PadRB", "PadUp", "PadDown", "PadLeft", "PadRight"; empty otherwise.
std::string gamepadButtonName(int sdlButton);
// "PadLeftX", "PadLeftY", "PadRightX", "PadRightY", "PadLT", "PadRT"; empty otherwise.
std::string gamepadAxisName(int sdlAxis);
// A raw stick value in [-1, 1] (triggers in [0, 1]) with a dead zone around rest, rescaled so
// that the edge of the dead zone reads 0 and full tilt reads 1.
float normaliseAxis(std::int16_t raw, float deadZone = 0.15f);

// Touches become pointers 1, 2, 3, ... (0 is the mouse): a new finger takes the lowest free
// number, and its number is free again once it lifts.
class TouchPointers {
public:
  int press(std::int64_t finger);
  // The finger's pointer, or -1 for a finger that never pressed.
  int find(std::int64_t finger) const;
  // Frees and returns the finger's pointer, or -1.
  int release(std::int64_t finger);
  void clear() { fingers_.clear(); }

private:
  std::map<std::int64_t, int> fingers_;
};

}  // namespace mf::platform
