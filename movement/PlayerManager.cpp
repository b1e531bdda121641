/*
 * Finds the controller and indicator on its own object in awake, then registers the indicator's
 * cameras in start, which relies on that lookup.
 */
#include "movement/PlayerManager.h"

#include "engine/core/scene_object.h"
#include "engine/kits/flight/camera_switcher.h"
#include "engine/kits/flight/find_in_scene.h"
#include "engine/kits/flight/hud_indicator.h"
#include "engine/kits/flight/player_controller.h"
#include "engine/reflect/describe.h"

using namespace mf;

MF_DESCRIBE(PlayerManager) {
  t.field("PlayerControl", &PlayerManager::PlayerControl);
  t.field("Indicate", &PlayerManager::Indicate);
}

void PlayerManager::awake() {
  Indicate = Ref<HudIndicator>(object().getComponent<HudIndicator>());
  PlayerControl = Ref<FlightPlayerController>(object().getComponent<FlightPlayerController>());
}

void PlayerManager::start() {
  CameraSwitcher* switcher = findInScene<CameraSwitcher>(scene());
  // A scene without a camera switcher is allowed; there is then nothing to register with.
  if (!switcher) return;
  // Cameras are added in list order, and empty entries are skipped.
  for (Ref<SceneObject>& cam : Indicate->cockpitCameras)
    if (SceneObject* o = cam.get()) switcher->addCamera(*o);
}
