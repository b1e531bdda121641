#pragma once
// FlightCollisionHandler: a hard knock hurts the aircraft. When its body strikes something faster
// than `hardImpactSpeed` (the part of the closing speed along the contact normal), the aircraft's
// damage behaviour gets the message "ApplyDamage" with `damagePerSpeed` points for every m/s above
// that and what it struck as the attacker; glancing scrapes and soft landings cost nothing.
#include "engine/core/behaviour.h"

namespace mf {

class FlightCollisionHandler : public Behaviour {
  MF_COMPONENT(FlightCollisionHandler, Behaviour)
public:
  float hardImpactSpeed = 12;  // m/s
  float damagePerSpeed = 25;   // points per m/s above it

  // The damage of a knock at `speed` m/s into the surface.
  int damageFor(float speed) const;
  void onCollisionEnter(Collision& collision) override;
};

}  // namespace mf
