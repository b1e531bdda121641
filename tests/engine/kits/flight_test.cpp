#include "engine/kits/flight/flight_controller.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/registry.h"

namespace mf {
namespace {

// Zones switch the flying car's controls off through this flag; scene files find the type by name,
// and copies of a switched-off body stay off.
TEST(FlightController, IsFoundByNameAndItsEnabledFlagSwitchesItAndIsCopied) {
  World world;
  Scene& s = world.scene();
  const TypeInfo* type = reflect::findType("FlightController");
  ASSERT_NE(type, nullptr);
  SceneObject& plane = s.createObject("Plane");
  auto& flight = static_cast<FlightController&>(plane.addComponent(*type));
  EXPECT_TRUE(flight.isActiveAndEnabled());

  flight.setEnabled(false);
  EXPECT_FALSE(flight.enabled());
  EXPECT_FALSE(flight.isActiveAndEnabled());
  SceneObject& copy = s.instantiate(plane);
  EXPECT_FALSE(copy.getComponent<FlightController>()->enabled());

  flight.setEnabled(true);
  EXPECT_TRUE(flight.isActiveAndEnabled());
}

}  // namespace
}  // namespace mf
