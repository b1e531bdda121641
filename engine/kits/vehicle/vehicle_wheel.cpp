/*
 * Describes a wheel's settings by name; the wheel has no behaviour here, as VehicleRig does the
 * simulating.
 */
#include "engine/kits/vehicle/vehicle_wheel.h"

#include "engine/reflect/describe.h"

namespace mf {

// A new setting in the header needs a line here as well: without one, C++ code can use the member,
// but code working from the description does not see it.
MF_DESCRIBE(VehicleWheel) {
  t.field("radius", &VehicleWheel::radius);
  t.field("suspensionRestLength", &VehicleWheel::suspensionRestLength);
  t.field("maxSuspensionTravel", &VehicleWheel::maxSuspensionTravel);
  t.field("suspensionStiffness", &VehicleWheel::suspensionStiffness);
  t.field("dampingCompression", &VehicleWheel::dampingCompression);
  t.field("dampingRelaxation", &VehicleWheel::dampingRelaxation);
  t.field("frictionSlip", &VehicleWheel::frictionSlip);
  t.field("rollInfluence", &VehicleWheel::rollInfluence);
  t.field("steer", &VehicleWheel::steer);
  t.field("drive", &VehicleWheel::drive);
  t.field("handbrake", &VehicleWheel::handbrake);
  t.field("visual", &VehicleWheel::visual);
  t.field("visualPath", &VehicleWheel::visualPath);
}

}  // namespace mf
