#include "engine/kits/tween/ease.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/math.h"

namespace mf::tween {

float evaluate(Ease ease, float t) {
  t = clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::EaseOutElastic: {
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      // A decaying sine around the target: period 0.3 of the run, a quarter-period phase shift so
      // the curve leaves 0 with a rising slope.
      constexpr float period = 0.3f;
      constexpr float shift = period / 4.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * (2.0f * kPi) / period) + 1.0f;
    }
  }
  return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "linear") return Ease::Linear;
  if (lower == "easeoutelastic") return Ease::EaseOutElastic;
  return std::nullopt;
}

}  // namespace mf::tween
