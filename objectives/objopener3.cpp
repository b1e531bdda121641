/*
 * A poll that keeps itself going: start() schedules the first buildingz(), and each pass schedules
 * the next, whether or not there was a player to measure from.
 */
#include "objectives/objopener3.h"

#include "engine/core/scene_object.h"
#include "engine/kits/destructible/destructible.h"
#include "engine/reflect/describe.h"
#include "gameplay/levelmanager_KT.h"

using namespace mf;

MF_DESCRIBE(objopener3) {
  t.field("player", &objopener3::player);
  t.field("buildings", &objopener3::buildings);
  t.method("buildingz", &objopener3::buildingz);
}

void objopener3::start() { invoke(&objopener3::buildingz, kFirstCheck); }

void objopener3::buildingz() {
  player = Ref<levelmanager_KT>(object().getComponent<levelmanager_KT>())->currentplayer;
  // As the traffic poller: before a body is in play there is nothing near to ready yet.
  if (!player) return invoke(&objopener3::buildingz, kInterval);
  const Vec3 at = player->transform().position();
  for (Ref<SceneObject>& building : buildings) {
    if (!building) continue;
    // Overwritten for each building present, so lastDistance() reports the last one measured, not
    // the nearest.
    dist = distance(at, building->transform().position());
    // Exactly 100 is out of range. A building that stays nearer is initialised again on each pass.
    if (dist < kRange) Ref<Destructible>(building->getComponent<Destructible>())->initialise();
  }
  invoke(&objopener3::buildingz, kInterval);
}
