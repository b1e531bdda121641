/*
 * Calls GameOver on the GameManager that resolve finds; without one it does nothing.
 */
#include "combat/PlayerOnDead.h"

#include "combat/GameManager.h"
#include "engine/reflect/describe.h"

void PlayerOnDead::OnDead(mf::Ref<mf::SceneObject>) {
  if (GameManager* gm = GameManager::resolve(manager, scene())) gm->GameOver();
}

MF_DESCRIBE(PlayerOnDead) { t.field("manager", &PlayerOnDead::manager); }
