/*
 * Reports a failure to the level manager when a collider whose own object is tagged "Player" or
 * "player" enters, and ignores other bodies.
 */
#include "objectives/failcall.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "gameplay/levelmanager_KT.h"

using namespace mf;

MF_DESCRIBE(failcall) {}

void failcall::onTriggerEnter(Collider& other) {
  SceneObject& entered = other.object();
  if (!entered.compareTag("Player") && !entered.compareTag("player")) return;
  log::line(entered.name());
  levelmanager_KT::instance->failcall();
}
