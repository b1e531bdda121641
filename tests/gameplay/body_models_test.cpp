// The bodies' models on the real gameplay scene: what the player sees moves with what the physics
// and the controls do.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/kits/vehicle/vehicle_controller.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_system.h"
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

// Pushed forward by the stick, a body on foot goes from standing to its fastest gait: its legs
// swing wider the faster it goes, and at rest they stand still.
TEST_F(GameplayScene, TheBodiesOnFootMoveTheirLegsByTheirSpeed) {
  struct Case {
    int level;
    const char* body;
    const char* leg;
    float stick;    // of a full push
    float swingMin;  // degrees the leg swings through at least at that speed
  } cases[] = {
      {4, "/Player/Robot", "/Player/Robot/robot/hips/leg_l", 0.3f, 20},  // a walk
      {4, "/Player/Robot", "/Player/Robot/robot/hips/leg_l", 1.0f, 50},  // a run
      {1, "/Player/Tiger", "/Player/Tiger/StripesAmber/tiger/body/leg_fl", 0.3f, 25},  // a trot
      {1, "/Player/Tiger", "/Player/Tiger/StripesAmber/tiger/body/leg_fl", 1.0f, 60},  // a gallop
  };
  auto& input = mf::ui::UiSystem::of(world)->inputState();
  for (const Case& c : cases) {
    enter(c.level);
    startMission();
    run(1);
    auto swing = [&](float seconds) {
      float lo = 1e9f, hi = -1e9f;
      for (int n = static_cast<int>(seconds / kFrame); n > 0; --n) {
        world.frame(kFrame);
        // The angle about x, read from the leg's forward axis in its parent's frame.
        mf::Transform& leg = at(c.leg).transform();
        const Vec3 f = leg.localRotation() * Vec3{0, 0, 1};
        const float a = std::atan2(-f.y, f.z) * 57.29578f;
        lo = std::min(lo, a);
        hi = std::max(hi, a);
      }
      return hi - lo;
    };
    EXPECT_LT(swing(1), 5) << c.body << " stands still";
    input.setAxisOverride("moveY", c.stick);
    run(0.6f);
    const float moving = swing(1);
    input.clearAxisOverrides();
    EXPECT_GT(moving, c.swingMin) << c.body << " at " << c.stick;
    EXPECT_EQ(at(c.body).getComponent<mf::Animator>()->currentStateName(), "move");
    EXPECT_GT(at(c.body).getComponent<mf::Animator>()->motionSpeed(), 0.5f) << c.body << " told its speed";
  }
}

// The colours of every drawn part under `o`, in tree order.
std::vector<mf::Color> partColours(const mf::SceneObject& o) {
  std::vector<mf::Color> out;
  if (const auto* r = o.getComponent<mf::render::MeshRenderer>()) out.push_back(r->color);
  for (const mf::Transform* child : o.transform().children()) {
    const auto more = partColours(child->object());
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

TEST_F(GameplayScene, TheChangeOfBodyShowsTheTigerInTheChosenCoat) {
  const char* coats[] = {"/Player/Tiger/StripesAmber", "/Player/Tiger/StripesFrost", "/Player/Tiger/StripesShadow"};
  for (int item = 0; item < 3; ++item) {
    SCOPED_TRACE(item);
    prefs.setInt("Gun", item);
    enter(1);
    const auto coat = partColours(at(coats[item]));
    ASSERT_FALSE(coat.empty());
    EXPECT_EQ(partColours(at("/Player/RobotToTiger/NewForm")), coat) << "the tiger that forms";
    EXPECT_EQ(partColours(at("/Player/TigerToRobot/OldForm")), coat) << "the tiger that vanishes";
    EXPECT_NE(partColours(at("/Player/RobotToCar/OldForm")), coat) << "the robot keeps its own colours";
  }
}

}  // namespace
}  // namespace gameplay_test
