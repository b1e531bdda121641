/*
 * Walks the level manager's two lists in step: entry k of controls must belong to entry k of
 * players.
 */
#include "objectives/player_freeze.h"

#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/levelmanager_KT.h"

namespace objectives {

void freezePlayer() {
  levelmanager_KT& manager = *levelmanager_KT::instance;
  for (int k = 0; k < manager.players.length(); ++k) {
    manager.controls[k]->setActive(false);
    mf::SceneObject& body = *manager.players[k];
    auto* rb = body.getComponent<mf::Rigidbody>();
    // This body's controls are already off here; later entries stay untouched.
    if (!rb) throw mf::MissingReference(body.path() + " has no Rigidbody");
    rb->isKinematic = true;
  }
}

}  // namespace objectives
