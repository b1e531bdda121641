// The names input devices get, and the touch pointer numbers.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/input_names.h"

namespace mf::platform {
namespace {

// The back key of a phone shares the name Escape with the keyboard key. SDL's _MAX values are one
// past the last button or axis and must give an empty name.
TEST(InputNames, KeysAndPadButtonsUseTheGameNames) {
  const std::vector<std::pair<std::int32_t, const char*>> keys = {
      {SDLK_w, "W"}, {SDLK_SPACE, "Space"}, {SDLK_ESCAPE, "Escape"}, {SDLK_RETURN, "Return"},
      {SDLK_UP, "Up"}, {SDLK_F1, "F1"}, {SDLK_F11, "F11"}, {SDLK_AC_BACK, "Escape"}};
  for (auto& [code, name] : keys) EXPECT_EQ(keyName(code), name);
  EXPECT_EQ(gamepadButtonName(SDL_CONTROLLER_BUTTON_A), "PadA");
  EXPECT_EQ(gamepadButtonName(SDL_CONTROLLER_BUTTON_START), "PadStart");
  EXPECT_EQ(gamepadButtonName(SDL_CONTROLLER_BUTTON_DPAD_LEFT), "PadLeft");
  EXPECT_EQ(gamepadButtonName(SDL_CONTROLLER_BUTTON_MAX), "");
  EXPECT_EQ(gamepadAxisName(SDL_CONTROLLER_AXIS_LEFTY), "PadLeftY");
  EXPECT_EQ(gamepadAxisName(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), "PadRT");
  EXPECT_EQ(gamepadAxisName(SDL_CONTROLLER_AXIS_MAX), "");
}

TEST(InputNames, AxesHaveADeadZoneAndReachFullTilt) {
  struct Case {
    std::int16_t raw;
    float value;
  };
  // The values fit a dead zone of 0.15 with the rest stretched to the full range: 3000 / 32767 is
  // about 0.09 and gives 0, while 0.575 gives (0.575 - 0.15) / 0.85 = 0.5.
  for (Case c : {Case{0, 0}, Case{3000, 0}, Case{-3000, 0}, Case{32767, 1}, Case{-32768, -1}, Case{static_cast<std::int16_t>(32767 * 0.575f), 0.5f}}) {
    EXPECT_NEAR(normaliseAxis(c.raw), c.value, 0.01f) << c.raw;
  }
}

TEST(TouchPointers, FingersTakeTheLowestFreeNumberFromOne) {
  TouchPointers t;
  EXPECT_EQ(t.press(1001), 1);
  EXPECT_EQ(t.press(2002), 2);
  EXPECT_EQ(t.press(1001), 1);  // a repeated press keeps its number
  EXPECT_EQ(t.find(2002), 2);
  EXPECT_EQ(t.release(1001), 1);
  EXPECT_EQ(t.find(1001), -1);
  EXPECT_EQ(t.press(3003), 1);  // the freed number is reused
  // Number 1 has gone to finger 3003 and 2 is still held by 2002, so the lowest free one is 3.
  EXPECT_EQ(t.press(4004), 3);
  // Releasing a finger that was never pressed gives -1, as find does for one that has been lifted.
  EXPECT_EQ(t.release(5005), -1);
}

}  // namespace
}  // namespace mf::platform
