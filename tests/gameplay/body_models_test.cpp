// The bodies' models on the real gameplay scene: what the player sees moves with what the physics
// and the controls do.
#include <gtest/gtest.h>

#include "engine/kits/vehicle/vehicle_controller.h"
#include "tests/gameplay/gameplay_fixture.h"

namespace gameplay_test {
namespace {

using mf::Vec3;

TEST_F(GameplayScene, TheCarsWheelsRideOnItsPhysicsWheelsAndTheFrontOnesSteer) {
  enter(7);  // a car mission
  startMission();
  auto& car = *at("/Player/Car").getComponent<mf::VehicleController>();
  car.useInputAxes = false;
  car.throttle = 0.5f;
  car.steering = 1;
  run(1.5f);
  mf::Transform& body = at("/Player/Car").transform();
  mf::Transform& model = at("/Player/Car/Shell/car").transform();
  for (const char* path : {"/Player/Car/Shell/car/steer_fl/wheel_fl", "/Player/Car/Shell/car/steer_fr/wheel_fr",
                           "/Player/Car/Shell/car/wheel_rl", "/Player/Car/Shell/car/wheel_rr"}) {
    mf::Transform& wheel = at(path).transform();
    // Where the model has its wheel arches, give or take the springs' travel, and rolling.
    Vec3 inModel = model.inverseTransformPoint(wheel.position());
    EXPECT_NEAR(inModel.y, 0.35f, 0.08f) << path << " meets the model's wheel arch";
    EXPECT_GT(std::abs(inModel.x), 0.7f) << path;
    EXPECT_LT(mf::dot(wheel.up(), body.up()), 0.999f) << path << " turns with the road";
  }
  auto yaw = [&](const char* path) { return -body.inverseTransformDirection(at(path).transform().right()).z; };
  EXPECT_GT(yaw("/Player/Car/Shell/car/steer_fl/wheel_fl"), 0.05f) << "steered";
  EXPECT_NEAR(yaw("/Player/Car/Shell/car/wheel_rl"), 0, 1e-3f);
}

}  // namespace
}  // namespace gameplay_test
