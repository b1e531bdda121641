/*
 * Turns the player's input into controller fields and fire messages. Analogue axes are polled in
 * update each frame, while the fire and boost buttons arrive as separate down and up calls. Fire
 * state is kept here and acted on in update; boost is written straight to the controller.
 */
#include "engine/kits/flight/player_controller.h"

#include "engine/core/scene_object.h"
#include "engine/kits/flight/flight_controller.h"
#include "engine/reflect/describe.h"
#include "engine/ui/ui_system.h"

namespace mf {

MF_DESCRIBE(FlightPlayerController) {
  t.field("controller", &FlightPlayerController::controller);
  t.field("launchers", &FlightPlayerController::launchers);
  t.field("missiles", &FlightPlayerController::missiles);
  t.field("useInputAxes", &FlightPlayerController::useInputAxes);
  t.method("fireDown", &FlightPlayerController::fireDown);
  t.method("fireUp", &FlightPlayerController::fireUp);
  t.method("missileDown", &FlightPlayerController::missileDown);
  t.method("missileUp", &FlightPlayerController::missileUp);
  t.method("boostDown", &FlightPlayerController::boostDown);
  t.method("boostUp", &FlightPlayerController::boostUp);
}


FlightController* FlightPlayerController::flown() const {
  return controller.isEmpty() ? object().getComponent<FlightController>() : &controller.require();
}

void FlightPlayerController::boostDown() {
  // With no controller found the press is simply dropped; nothing remembers it for later.
  if (FlightController* c = flown()) c->boost = true;
}

void FlightPlayerController::boostUp() {
  if (FlightController* c = flown()) c->boost = false;
}

void FlightPlayerController::onDisable() {
  // A button released while the controls were away must not keep the guns or the boost going.
  firing_ = firingMissiles_ = false;
}

void FlightPlayerController::update() {
  FlightController* c = flown();
  // A disabled controller keeps its last inputs. With useInputAxes off, other code can write the
  // fields without being overwritten here.
  if (c && useInputAxes && c->enabled())
    if (auto* ui = ui::UiSystem::of(world())) {
      const ui::Input& in = ui->inputState();
      c->throttle = in.axis("throttle");
      c->brake = in.axis("brake");
      c->pitch = in.axis(kPitchAxis);
      c->roll = in.axis(kRollAxis);
      c->yaw = in.axis(kYawAxis);
    }
  auto pull = [](List<Ref<SceneObject>>& guns) {
    // The message goes out every frame the button is held. Launchers that are gone or inactive are
    // skipped, so switching a gun object off silences it.
    for (Ref<SceneObject>& g : guns)
      if (SceneObject* o = g.get(); o && o->activeInHierarchy()) o->sendMessage(kFireMessage);
  };
  // Firing does not depend on a controller being found or enabled.
  if (firing_) pull(launchers);
  if (firingMissiles_) pull(missiles);
}

}  // namespace mf
