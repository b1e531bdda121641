/*
 * Names every component type of the flight kit in one place, so a world can be set up with a
 * single call.
 */
#include "engine/core/world.h"
#include "engine/kits/flight/camera_switcher.h"
#include "engine/kits/flight/collision_handler.h"
#include "engine/kits/flight/flight_controller.h"
#include "engine/kits/flight/flight_hud.h"
#include "engine/kits/flight/hud_indicator.h"
#include "engine/kits/flight/player_controller.h"

namespace mf::flight {

void install(World&) {
  // Calling staticType() is all that happens per type; the loop body only discards the pointer.
  for (const TypeInfo* t : {&FlightController::staticType(), &FlightPlayerController::staticType(), &CameraSwitcher::staticType(),
                            &HudIndicator::staticType(), &FlightHud::staticType(), &FlightCollisionHandler::staticType()})
    (void)t;
}

}  // namespace mf::flight
