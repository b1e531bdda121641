#pragma once
// VehicleSystem: at the start of every frame, after the UI has taken the frame's input, copies
// the input axes into every enabled VehicleController that reads them. Add it to the world after
// the UiSystem.
#include <string_view>

#include "engine/core/system.h"

namespace mf {

inline constexpr std::string_view kThrottleAxis = "throttle";
inline constexpr std::string_view kBrakeAxis = "brake";
inline constexpr std::string_view kSteeringAxis = "steering";

class VehicleSystem : public System {
public:
  void input(World& world) override;
};

namespace vehicle {
// Adds the vehicle system (call it after ui::install) and registers the kit's types by name.
void install(World& world);
}  // namespace vehicle

}  // namespace mf
