/*
 * Holds one table that gives each axis its range and the keys and pad axes that feed it, and finds
 * an axis by its exact name.
 */
#include "engine/ui/input_map.h"

namespace mf::ui {

// One table for every device, so the README's list of controls is this table.
const std::vector<AxisBinding>& defaultAxes() {
  // Built on the first call and kept, so pointers from findAxis() stay valid. A scale of -1 flips
  // a pad axis: PadLeftY at -0.5 adds 0.5 to moveY.
  static const std::vector<AxisBinding> axes = {
      {"throttle", 0, 1, {{"W", "", "PadRT"}, {"Up", "", ""}}},
      {"brake", 0, 1, {{"S", "", "PadLT"}, {"Down", "", ""}}},
      {"steering", -1, 1, {{"D", "A", "PadLeftX"}, {"Right", "Left", ""}}},
      {"moveX", -1, 1, {{"D", "A", "PadLeftX"}, {"Right", "Left", ""}}},
      {"moveY", -1, 1, {{"W", "S", "PadLeftY", -1}, {"Up", "Down", ""}}},
      {"pitch", -1, 1, {{"R", "F", "PadLeftY"}}},
      {"roll", -1, 1, {{"D", "A", "PadLeftX"}, {"Right", "Left", ""}}},
      {"yaw", -1, 1, {{"E", "Q", "PadRightX"}}},
      {"lookX", -1, 1, {{"L", "J", "PadRightX"}}},
      {"lookY", -1, 1, {{"I", "K", "PadRightY", -1}}},
  };
  return axes;
}

const AxisBinding* findAxis(std::string_view name) {
  for (const auto& a : defaultAxes())
    if (a.axis == name) return &a;
  return nullptr;
}

}  // namespace mf::ui
