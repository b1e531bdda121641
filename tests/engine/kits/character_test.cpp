/*
 * Drives a walking character with simulated stick input through whole world frames and checks
 * where its feet end up. The fixture installs physics and the UI, whose input state carries the
 * stick values, then builds a floor and a walker from a rigidbody, a capsule and the controller. A
 * test sets the stick, runs some seconds and reads the walker's position; tests that loop centre
 * the stick between rounds.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/character/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_system.h"

namespace mf {
namespace {

constexpr float kFrame = 0.02f;

// A walker on a floor, with whatever blocks the test puts in front of it.
class CharacterTest : public ::testing::Test {
protected:
  // Declared first because scene and walker are made from it, and members are built in the order
  // of declaration.
  World world;
  Scene& scene = world.scene();
  SceneObject& walker = scene.createObject("Walker");
  ThirdPersonCharacter* character = nullptr;

  CharacterTest() {
    physics::install(world);
    ui::install(world);
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height expected of the
    // feet on the floor.
    block("Floor", {0, -0.5f, 0}, {200, 1, 200});
    walker.setLayer(8);
    walker.addComponent<Rigidbody>().mass = 80;
    auto& capsule = walker.addComponent<CapsuleCollider>();
    capsule.setRadius(0.4f);
    capsule.setHeight(1.6f);
    // 0.8 is half the capsule's height, so its lower end hangs 0.35 above the walker's origin,
    // higher than the 0.3 step it has to climb.
    capsule.setCenter({0, 0.35f + 0.8f, 0});
    character = &walker.addComponent<ThirdPersonCharacter>();
  }
  SceneObject& block(const char* name, Vec3 position, Vec3 size, Vec3 euler = {}) {
    SceneObject& o = scene.createObject(name);
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    o.addComponent<BoxCollider>().setSize(size);
    return o;
  }
  void stick(float x, float y) {
    ui::Input& input = ui::UiSystem::of(world)->inputState();
    input.setAxisOverride("moveX", x);
    input.setAxisOverride("moveY", y);
  }
  void run(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame; a quotient that falls just below 15 would
    // otherwise lose a frame.
    for (int n = static_cast<int>(seconds / kFrame + 0.5f); n > 0; --n) world.frame(kFrame);
  }
  Vec3 feet() const { return walker.transform().position(); }
};

TEST_F(CharacterTest, WalksAtItsSpeedTimesTheMultiplier) {
  for (float multiplier : {1.0f, 0.35f, 0.2f}) {
    walker.transform().setPosition({0, 0, 0});
    run(0.2f);
    character->moveSpeedMultiplier = multiplier;
    stick(0, 1);
    const Vec3 from = feet();
    run(2);
    const float speed = (feet().z - from.z) / 2;
    // The average includes the start from rest, hence the tolerance: at 0.2 the target is 1.2 m/s,
    // give or take 0.12.
    EXPECT_NEAR(speed, 6.0f * multiplier, 0.35f * multiplier + 0.05f) << multiplier;
    EXPECT_NEAR(feet().y, 0.0f, 0.02f) << multiplier;
    EXPECT_NEAR(feet().x, 0.0f, 0.05f) << multiplier;
    EXPECT_TRUE(character->isGrounded());
    stick(0, 0);
    run(0.3f);
  }
}

TEST_F(CharacterTest, MovesRelativeToTheCameraAndFacesItsWay) {
  SceneObject& cam = scene.createObject("Cam");
  cam.transform().setEulerAngles({20, 90, 0});  // looking along +X
  character->camera = Ref<SceneObject>(cam);
  run(0.1f);
  stick(0, 1);
  run(1);
  EXPECT_GT(feet().x, 4.0f);
  EXPECT_NEAR(feet().z, 0.0f, 0.1f);
  EXPECT_GT(walker.transform().forward().x, 0.95f);
  stick(1, 0);  // right of a camera facing +X is -Z
  run(1);
  EXPECT_LT(feet().z, -4.0f);
}

TEST_F(CharacterTest, JumpsAndLandsAgain) {
  run(0.2f);
  ASSERT_TRUE(character->isGrounded());
  character->jump();
  float top = 0;
  // 100 frames are 2 s, enough to go up and come down: 6 m/s under a gravity of 9.8 lasts about
  // 1.2 s.
  for (int n = 0; n < 100; ++n) {
    world.frame(kFrame);
    top = std::max(top, feet().y);
  }
  EXPECT_GT(top, 1.2f);  // v^2 / 2g with 6 m/s
  EXPECT_LT(top, 2.2f);
  EXPECT_NEAR(feet().y, 0.0f, 0.02f);
  EXPECT_TRUE(character->isGrounded());
}

TEST_F(CharacterTest, ClimbsAStepButNotAWall) {
  block("Step", {0, 0.15f, 10}, {4, 0.3f, 12});
  block("Wall", {0, 1.0f, 20}, {4, 2.0f, 1});
  run(0.2f);
  stick(0, 1);
  // At 6 m/s the walker covers at most 9 m, so it is still on the step, which runs from z = 4 to
  // 16 with its top at 0.3.
  run(1.5f);
  EXPECT_GT(feet().z, 5.0f);
  EXPECT_NEAR(feet().y, 0.3f, 0.03f);  // on top of the step
  run(4);
  EXPECT_LT(feet().z, 19.6f);  // stopped by the wall
}

TEST_F(CharacterTest, WalksUpAGentleSlopeAndNotASteepOne) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case c : {Case{20, true}, Case{60, false}}) {
    // The box turns about its centre at floor level, so the near half sinks below the floor and
    // the slope rises from about z = 10.
    SceneObject& ramp = block("Ramp", {0, 0, 10}, {6, 0.2f, 20}, {-c.degrees, 0, 0});
    walker.transform().setPosition({0, 0, 0});
    stick(0, 1);
    run(3);
    if (c.climbs) {
      EXPECT_GT(feet().y, 2.0f) << c.degrees;
    } else {
      EXPECT_LT(feet().y, 1.0f) << c.degrees;
    }
    stick(0, 0);
    scene.destroy(ramp);
    run(0.5f);
  }
}

}  // namespace
}  // namespace mf
