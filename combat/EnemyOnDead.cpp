/*
 * Adds the score and one kill to the GameManager that resolve finds; with none, the death goes
 * uncounted.
 */
#include "combat/EnemyOnDead.h"

#include "combat/GameManager.h"
#include "engine/reflect/describe.h"

void EnemyOnDead::OnDead(mf::Ref<mf::SceneObject>) {
  if (GameManager* gm = GameManager::resolve(manager, scene())) gm->AddScore(score);
}

MF_DESCRIBE(EnemyOnDead) { t.field("score", &EnemyOnDead::score).field("manager", &EnemyOnDead::manager); }
