#pragma once
// FlightController: flies the flying car. For now it is only the switch that the game turns off
// when the flying car is parked in a zone, so the body stops answering the player; the flight
// model itself joins it later. Disable it with setEnabled(false) or `enabled: false` in a scene.
#include "engine/core/component.h"

namespace mf {

class World;

class FlightController : public Component {
  MF_COMPONENT(FlightController, Component)
public:
  FlightController& operator=(const FlightController& o) {
    Component::operator=(o);
    return *this;
  }
};

namespace flight {
// Registers the kit's types by name, for scene files.
void install(World& world);
}  // namespace flight

}  // namespace mf
