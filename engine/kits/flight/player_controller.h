#pragma once
// FlightPlayerController: the player's hands on the flying car. Every frame it copies the input
// axes (throttle, brake, pitch, roll, yaw) into the flight controller, and while a fire button is
// held it pulls the trigger of its launchers (the message "fire", which the launcher kit's guns
// answer and which they rate-limit themselves). The boost and fire buttons are held buttons: bind
// their pointer-down and pointer-up to the operations below.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace mf {

class FlightController;
class SceneObject;

inline constexpr std::string_view kPitchAxis = "pitch";
inline constexpr std::string_view kRollAxis = "roll";
inline constexpr std::string_view kYawAxis = "yaw";
inline constexpr std::string_view kFireMessage = "fire";

class FlightPlayerController : public Behaviour {
  MF_COMPONENT(FlightPlayerController, Behaviour)
public:
  Ref<FlightController> controller;  // empty: the one on this object
  List<Ref<SceneObject>> launchers;  // the guns of the fire button
  List<Ref<SceneObject>> missiles;   // the launchers of the missile button
  bool useInputAxes = true;

  void fireDown() { firing_ = true; }
  void fireUp() { firing_ = false; }
  void missileDown() { firingMissiles_ = true; }
  void missileUp() { firingMissiles_ = false; }
  void boostDown();
  void boostUp();
  bool firing() const { return firing_; }

  void update() override;

protected:
  void onDisable() override;

private:
  FlightController* flown() const;
  bool firing_ = false;
  bool firingMissiles_ = false;
};

}  // namespace mf
