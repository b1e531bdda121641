#pragma once
// Game time. The time scale is the game's pause switch: at 0, fixed steps, delayed calls and waits
// in seconds stop, while frames, update and next-frame waits go on.
#include <cstdint>

namespace mf {

inline constexpr float kFixedStep = 0.02f;

struct Time {
  float timeScale = 1.0f;
  float deltaTime = 0.0f;          // scaled frame time; the fixed step inside fixedUpdate
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = kFixedStep;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long frame runs at most this much game time
  double time = 0.0;               // scaled seconds since the world began
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace mf
