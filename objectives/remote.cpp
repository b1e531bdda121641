/*
 * Finishes in two stages, the trigger and then the delayed fnish(), each calling the level
 * manager's end point.
 */
#include "objectives/remote.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "gameplay/levelmanager_KT.h"
#include "objectives/player_freeze.h"

using namespace mf;

MF_DESCRIBE(remote) { t.method("fnish", &remote::fnish); }

void remote::onTriggerEnter(Collider&) {
  // The tag tested is this object's own; the collider that enters is not examined.
  if (!object().compareTag("Remote")) return;
  log::line("Destroy_Money");
  objectives::freezePlayer();
  levelmanager_KT::instance->callEndPoint();
  invoke(&remote::fnish, kFinishDelay);
}

void remote::fnish() {
  scene().destroy(object());
  levelmanager_KT::instance->callEndPoint();
  log::line("We need to destroy object");
}
