#pragma once
// Ease curves: progress 0..1 in, eased progress out (0 at 0, exactly 1 at 1).
#include <optional>
#include <string_view>

namespace mf::tween {

enum class Ease { Linear, EaseOutElastic };

float evaluate(Ease ease, float t);
// "linear", "easeOutElastic" (any letter case, as the scripts write it either way).
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace mf::tween
