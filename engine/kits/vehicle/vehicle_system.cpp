/*
 * Feeds the player's input axes to the enabled vehicles and installs the system that does so.
 * Without a UiSystem the inputs keep their last values.
 */
#include "engine/kits/vehicle/vehicle_system.h"

#include "engine/core/world.h"
#include "engine/kits/vehicle/vehicle_controller.h"
#include "engine/core/enabled_list.h"
#include "engine/ui/ui_system.h"

namespace mf {

void VehicleSystem::input(World& world) {
  auto* ui = ui::UiSystem::of(world);
  if (!ui) return;
  const ui::Input& in = ui->inputState();
  for (const Ref<VehicleController>& r : EnabledList<VehicleController>::of(world.scene())) {
    VehicleController* v = r.get();
    // Cars with useInputAxes off are skipped, so values written by code survive; for the others
    // all three fields are overwritten.
    if (!v || !v->useInputAxes) continue;
    v->throttle = in.axis(kThrottleAxis);
    v->brake = in.axis(kBrakeAxis);
    v->steering = in.axis(kSteeringAxis);
  }
}

}  // namespace mf

#include "engine/core/world.h"
#include "engine/kits/vehicle/chase_camera.h"
#include "engine/kits/vehicle/vehicle_controller.h"
#include "engine/kits/vehicle/vehicle_wheel.h"

namespace mf::vehicle {
void install(World& world) {
  // Only the staticType() calls matter here; their results are dropped.
  for (const TypeInfo* t : {&VehicleController::staticType(), &VehicleWheel::staticType(), &ChaseCamera::staticType()})
    (void)t;
  // The check makes a repeated install harmless: a second VehicleSystem is not added.
  if (!world.findSystem<VehicleSystem>()) world.addSystem(std::make_unique<VehicleSystem>());
}
}  // namespace mf::vehicle
