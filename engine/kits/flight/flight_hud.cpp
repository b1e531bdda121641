/*
 * Switches the HUD between its two displays by activating one object and deactivating the other;
 * any mode other than 0 or 1 hides both.
 */
#include "engine/kits/flight/flight_hud.h"

#include "engine/core/scene_object.h"
#include "engine/kits/flight/find_in_scene.h"
#include "engine/reflect/describe.h"

namespace mf {

MF_DESCRIBE(FlightHud) {
  t.field("mode", &FlightHud::mode);
  t.field("instruments", &FlightHud::instruments);
  t.field("gameOver", &FlightHud::gameOver);
  t.method("setMode", &FlightHud::setMode);
}


void FlightHud::setMode(int m) {
  // Recording the mode in shown_ as well keeps lateUpdate from applying the same change again.
  mode = shown_ = m;
  if (SceneObject* o = instruments.get()) o->setActive(mode == 0);
  if (SceneObject* o = gameOver.get()) o->setActive(mode == 1);
}

FlightHud* FlightHud::find(Scene& scene) { return findInScene<FlightHud>(scene); }

}  // namespace mf
