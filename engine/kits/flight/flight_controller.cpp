#include "engine/kits/flight/flight_controller.h"

#include "engine/reflect/describe.h"

namespace mf {

MF_DESCRIBE(FlightController) {}

namespace flight {
void install(World&) { (void)FlightController::staticType(); }
}  // namespace flight

}  // namespace mf
