/*
 * Plays a rescue as a chain of delayed calls: the trigger schedules ClosePlayer, which schedules
 * levelCompeleted, which reports success and destroys this object.
 */
#include "objectives/cage.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "gameplay/levelmanager_KT.h"

using namespace mf;

MF_DESCRIBE(cage) {
  t.field("c", &cage::c);
  t.method("ClosePlayer", &cage::ClosePlayer).method("levelCompeleted", &cage::levelCompeleted);
}

void cage::onTriggerEnter(Collider&) {
  if (!object().compareTag("cage")) return;
  c->setActive(false);
  invoke(&cage::ClosePlayer, kCloseDelay);
}

void cage::ClosePlayer() {
  levelmanager_KT& manager = *levelmanager_KT::instance;
  // Bodies and controls are paired by index, so controls needs at least as many entries as
  // players.
  for (int k = 0; k < manager.players.length(); ++k) {
    manager.players[k]->setActive(false);
    manager.controls[k]->setActive(false);
  }
  invoke(&cage::levelCompeleted, kSuccessDelay);
}

void cage::levelCompeleted() {
  levelmanager_KT::instance->callForSuccess();
  scene().destroy(object());
}
