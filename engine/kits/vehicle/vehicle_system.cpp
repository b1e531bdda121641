#include "engine/kits/vehicle/vehicle_system.h"

#include "engine/core/world.h"
#include "engine/kits/vehicle/vehicle_controller.h"
#include "engine/kits/vehicle/vehicle_scene.h"
#include "engine/ui/ui_system.h"

namespace mf {

void VehicleSystem::input(World& world) {
  auto* ui = ui::UiSystem::of(world);
  auto* vehicles = world.scene().findService<VehicleScene>();
  if (!ui || !vehicles) return;
  const ui::Input& in = ui->inputState();
  for (VehicleController* v : vehicles->vehicles()) {
    if (!v->useInputAxes) continue;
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
  for (const TypeInfo* t : {&VehicleController::staticType(), &VehicleWheel::staticType(), &ChaseCamera::staticType()})
    (void)t;
  if (!world.findSystem<VehicleSystem>()) world.addSystem(std::make_unique<VehicleSystem>());
}
}  // namespace mf::vehicle
