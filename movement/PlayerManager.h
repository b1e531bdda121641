#pragma once
// PlayerManager: joins the flying car to the flight kit. It sits on the flying car beside the
// kit's player controller and HUD indicator, and when it starts it hands the indicator's cockpit
// cameras to the scene's camera switcher, so the camera button reaches them after the chase view.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace mf {
class FlightPlayerController;
class HudIndicator;
}  // namespace mf

class PlayerManager : public mf::Behaviour {
  MF_COMPONENT(PlayerManager, mf::Behaviour)
public:
  mf::Ref<mf::FlightPlayerController> PlayerControl;
  mf::Ref<mf::HudIndicator> Indicate;

  void awake() override;
  void start() override;
};
