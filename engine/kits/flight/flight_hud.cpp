#include "engine/kits/flight/flight_hud.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/describe.h"

namespace mf {

MF_DESCRIBE(FlightHud) {
  t.field("mode", &FlightHud::mode);
  t.field("instruments", &FlightHud::instruments);
  t.field("gameOver", &FlightHud::gameOver);
  t.method("setMode", &FlightHud::setMode);
}

FlightHud& FlightHud::operator=(const FlightHud& o) {
  Behaviour::operator=(o);
  mode = o.mode;
  instruments = o.instruments;
  gameOver = o.gameOver;
  return *this;
}

void FlightHud::setMode(int m) {
  mode = m;
  if (SceneObject* o = instruments.get()) o->setActive(mode == 0);
  if (SceneObject* o = gameOver.get()) o->setActive(mode == 1);
}

namespace {
FlightHud* search(const SceneObject& o) {
  if (FlightHud* h = o.getComponent<FlightHud>()) return h;
  for (const Transform* c : o.transform().children())
    if (FlightHud* h = search(c->object())) return h;
  return nullptr;
}
}  // namespace

FlightHud* FlightHud::find(Scene& scene) {
  for (SceneObject* root : scene.roots())
    if (FlightHud* h = search(*root)) return h;
  return nullptr;
}

}  // namespace mf
