/*
 * Translates SDL key, button and axis codes into the game's own names, scales raw axis values, and
 * gives touching fingers small pointer numbers. The name functions and normaliseAxis keep no
 * state; TouchPointers holds a map from finger to number that press fills and release empties.
 */
#include "engine/platform/input_names.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace mf::platform {

std::string keyName(std::int32_t code) {
  // A device back key (phones, remotes) is the game's back button.
  if (code == SDLK_AC_BACK) return "Escape";
  // SDL returns an empty string for a key without a name, which passes through unchanged.
  const char* name = SDL_GetKeyName(static_cast<SDL_Keycode>(code));
  return name ? name : "";
}

std::string gamepadButtonName(int b) {
  switch (static_cast<SDL_GameControllerButton>(b)) {
    case SDL_CONTROLLER_BUTTON_A: return "PadA";
    case SDL_CONTROLLER_BUTTON_B: return "PadB";
    case SDL_CONTROLLER_BUTTON_X: return "PadX";
    case SDL_CONTROLLER_BUTTON_Y: return "PadY";
    case SDL_CONTROLLER_BUTTON_BACK: return "PadBack";
    case SDL_CONTROLLER_BUTTON_GUIDE: return "PadGuide";
    case SDL_CONTROLLER_BUTTON_START: return "PadStart";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "PadLeftStick";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "PadRightStick";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "PadLB";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "PadRB";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "PadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "PadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "PadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "PadRight";
    default: return "";
  }
}

std::string gamepadAxisName(int a) {
  switch (static_cast<SDL_GameControllerAxis>(a)) {
    case SDL_CONTROLLER_AXIS_LEFTX: return "PadLeftX";
    case SDL_CONTROLLER_AXIS_LEFTY: return "PadLeftY";
    case SDL_CONTROLLER_AXIS_RIGHTX: return "PadRightX";
    case SDL_CONTROLLER_AXIS_RIGHTY: return "PadRightY";
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "PadLT";
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "PadRT";
    default: return "";
  }
}

// Works on the magnitude and puts the sign back at the end. With a dead zone of 0.15, raw -16384
// gives v = -0.5, then 0.35 / 0.85, so about -0.41.
float normaliseAxis(std::int16_t raw, float deadZone) {
  // -32768 and 32767 are both full tilt.
  float v = raw < 0 ? static_cast<float>(raw) / 32768.0f : static_cast<float>(raw) / 32767.0f;
  float m = std::fabs(v);
  // The magnitude never exceeds 1, so a dead zone of 1 or more returns here and the division below
  // cannot meet a zero divisor.
  if (m <= deadZone) return 0;
  float scaled = std::min(1.0f, (m - deadZone) / (1.0f - deadZone));
  return v < 0 ? -scaled : scaled;
}

int TouchPointers::press(std::int64_t finger) {
  // A repeated press of a finger already down keeps its number.
  if (int p = find(finger); p >= 0) return p;
  std::set<int> used;
  for (auto& [f, p] : fingers_) used.insert(p);
  // Starts at 1 because 0 is the mouse. With 1 and 3 held, the next finger gets 2.
  int p = 1;
  while (used.count(p)) ++p;
  fingers_[finger] = p;
  return p;
}

int TouchPointers::find(std::int64_t finger) const {
  auto it = fingers_.find(finger);
  return it == fingers_.end() ? -1 : it->second;
}

int TouchPointers::release(std::int64_t finger) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return -1;
  // Read before the erase, which invalidates the iterator.
  int p = it->second;
  fingers_.erase(it);
  return p;
}

}  // namespace mf::platform
