/*
 * Runs the same two checks on two camera components, one for a walker and one for a car, each
 * attached to a plain target through a Rig. SetUp installs the UI, whose input state takes both
 * look-axis overrides and pointer events, and lets the camera settle before a test starts. The
 * tests then feed input, run frames of 1/60 s and read the camera's place as two angles about the
 * target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/character/character_controller.h"
#include "engine/kits/vehicle/chase_camera.h"
#include "engine/ui/ui_system.h"

namespace mf {
namespace {

constexpr float kFrame = 1.0f / 60;

// Both chase cameras, the one on foot and the car's, behind a target that faces +Z.
struct Rig {
  const char* name;
  std::function<void(SceneObject& camera, SceneObject& target)> attach;
};

class ChaseLookTest : public ::testing::TestWithParam<Rig> {
protected:
  World world;
  Scene& scene = world.scene();
  // Nothing moves or turns the target, so a change in either angle comes from the camera alone.
  SceneObject& target = scene.createObject("Target");
  SceneObject& camera = scene.createObject("Camera");
  ui::Input* input = nullptr;

  void SetUp() override {
    ui::install(world);
    input = &ui::UiSystem::of(world)->inputState();
    GetParam().attach(camera, target);
    run(0.5f);
  }
  void run(float seconds) {
    for (int n = static_cast<int>(seconds / kFrame + 0.5f); n > 0; --n) world.frame(kFrame);
  }
  // Where the camera stands round the target, in degrees: 0 straight behind, positive to its left
  // (so that the view turns right).
  float bearing() const {
    const Vec3 d = camera.transform().position() - target.transform().position();
    // With the camera 5 behind, at (0, 0, -5), this is atan2(0, 5) = 0; with it 5 to the left, at
    // (-5, 0, 0), it is atan2(5, 0) = 90.
    return std::atan2(-d.x, -d.z) * kRadToDeg;
  }
  float elevation() const {
    const Vec3 d = camera.transform().position() - target.transform().position();
    // hypot gives the distance over the ground, so the angle does not depend on the bearing.
    return std::atan2(d.y, std::hypot(d.x, d.z)) * kRadToDeg;
  }
};

TEST_P(ChaseLookTest, LookAxesSwingTheViewAndItComesBackBehind) {
  EXPECT_NEAR(bearing(), 0, 1);
  // The two rigs may rest at different heights, so later elevations are compared with this one and
  // not with a fixed number.
  const float rest = elevation();

  input->setAxisOverride("lookX", 1);
  run(0.5f);
  input->clearAxisOverride("lookX");
  run(0.3f);
  const float swung = bearing();
  EXPECT_GT(swung, 30) << "lookX to the right should put the camera on the target's left";
  // Still swung a moment after the input stops, then back behind.
  run(0.5f);
  EXPECT_NEAR(bearing(), swung, 5);
  run(4);
  EXPECT_NEAR(bearing(), 0, 2);

  input->setAxisOverride("lookY", 1);
  run(0.3f);
  EXPECT_GT(elevation(), rest + 15);
  input->clearAxisOverride("lookY");
  run(5);
  EXPECT_NEAR(elevation(), rest, 1);
}

TEST_P(ChaseLookTest, DraggingOnTheOpenViewSwingsItUntilReleased) {
  input->push({ui::InputEventType::PointerDown, "", 0, {600, 300}});
  // One frame takes in the press on its own, so the move that follows is measured from (600, 300).
  run(kFrame);
  input->push({ui::InputEventType::PointerMove, "", 0, {700, 300}});
  run(0.2f);
  EXPECT_GT(bearing(), 15) << "dragging right turns the view right, as the look axes do";
  input->push({ui::InputEventType::PointerUp, "", 0, {700, 300}});
  // The release gets its own frame too, and the bearing is read after it, so the later move of 200
  // pixels is tested with nothing held.
  run(kFrame);
  const float after = bearing();
  input->push({ui::InputEventType::PointerMove, "", 0, {900, 300}});
  run(0.2f);
  EXPECT_NEAR(bearing(), after, 3) << "a move with nothing held is no drag";
}

// The last argument turns each rig's name into the test's suffix, so names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rigs, ChaseLookTest,
    ::testing::Values(Rig{"OnFoot",
                          [](SceneObject& camera, SceneObject& target) {
                            auto& c = camera.addComponent<CharacterCamera>();
                            c.target = target;
                            c.followSpeed = 0;
                          }},
                      Rig{"Car",
                          [](SceneObject& camera, SceneObject& target) {
                            auto& c = camera.addComponent<ChaseCamera>();
                            c.target = target;
                            c.followRate = 1000;
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf
