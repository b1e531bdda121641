/*
 * Polls the player's animation state by name every frame, so the tween runs only while that name
 * is exactly "run".
 */
#include "movement/wheelmove.h"

#include "engine/anim/animator.h"
#include "engine/anim/ui_rotation_tween.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

using namespace mf;

MF_DESCRIBE(wheelmove) { t.field("player", &wheelmove::player); }

void wheelmove::update() {
  const bool running = player->currentStateName() == "run";
  Ref<UIRotationTween>(object().getComponent<UIRotationTween>()).require().setEnabled(running);
}
