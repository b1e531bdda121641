#include "engine/render/graphics_quality.h"

#include <algorithm>

namespace mf::render {

std::optional<int> fixedQualityStep(std::optional<int> stored) {
  if (!stored) return std::nullopt;
  switch (*stored) {
    case 0:
    case 1: return 0;
    case 2: return 2;
    case 3: return 4;
    default: return std::nullopt;
  }
}

int AutoQuality::frame(double seconds) {
  window_.push_back(seconds);
  const int n = static_cast<int>(window_.size());
  auto middle = [&] {
    std::nth_element(window_.begin(), window_.begin() + n / 2, window_.end());
    return window_[static_cast<std::size_t>(n / 2)];
  };
  // Far over the budget, a whole window of frames is a visible stutter: step down on a short one.
  if (n == kShortWindow && step_ > 0 && middle() > budget_ * kFarOver) {
    ceiling_ = step_;
    --step_;
    window_.clear();
    return step_;
  }
  if (n < kWindow) return step_;
  const double median = middle();
  window_.clear();
  // Down at once when slow; up only when there is plenty of room, and never back to a step that
  // was too slow, so that it settles instead of swinging.
  if (median > budget_ && step_ > 0) {
    ceiling_ = step_;
    --step_;
  } else if (median < budget_ * kFastEnough && step_ + 1 < ceiling_) {
    ++step_;
  }
  return step_;
}

void AutoQuality::reset() {
  step_ = kStart;
  ceiling_ = kQualityStepCount;
  window_.clear();
}

}  // namespace mf::render
