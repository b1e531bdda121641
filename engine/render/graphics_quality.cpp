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
  if (static_cast<int>(window_.size()) < kWindow) return step_;
  std::nth_element(window_.begin(), window_.begin() + kWindow / 2, window_.end());
  double median = window_[kWindow / 2];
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
