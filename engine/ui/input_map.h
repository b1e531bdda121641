#pragma once
// The default key map: which keys, gamepad axes and sticks make up each analog axis.
#include <string_view>
#include <vector>

namespace mf::ui {

struct AxisSource {
  std::string_view positiveKey;
  std::string_view negativeKey;
  std::string_view padAxis;  // empty for none
  float padScale = 1.0f;
};

struct AxisBinding {
  std::string_view axis;
  float min, max;
  std::vector<AxisSource> sources;
};

const std::vector<AxisBinding>& defaultAxes();
const AxisBinding* findAxis(std::string_view name);

}  // namespace mf::ui
