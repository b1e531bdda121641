// The cut-scene camera of every shipped level shows that level's follow-up objective: the spot the
// player is sent to lies in the middle of the camera's view, even on a 4:3 screen, within its range,
// and nothing solid stands between the two. The same camera gives the story screen its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/render/camera.h"
#include "tests/gameplay/gameplay_fixture.h"

namespace gameplay_test {
namespace {

// Where the player is sent: the charge, cage or relay inside the objective when it has one (a
// charge stands beside the thing it launches), else the objective itself (a landing pad).
const mf::SceneObject& focusOf(const mf::SceneObject& objective) {
  for (const char* tag : {"blast", "cage", "Remote"}) {
    if (objective.tag() == tag) return objective;
    for (const mf::Transform* child : objective.transform().children())
      if (child->object().tag() == tag) return child->object();
  }
  return objective;
}

TEST_F(GameplayScene, EveryCutSceneCameraShowsItsLevelsFollowUpObjective) {
  constexpr float kAspect = 4.0f / 3.0f;  // the narrowest screen the game lays out for
  constexpr float kInside = 0.8f;          // of the half-view across: not at the edge
  constexpr float kMiddle = 0.5f;          // of the half-view up and down: clear of the counters and the clock
  for (int level = 1; level <= 40; ++level) {
    enter(level);
    mf::SceneObject& objective = manager().remote[level - 1].require();
    mf::SceneObject& cam = manager().R_Camera[level - 1].require();
    objective.setActive(true);
    world.frame(kFrame);
    const mf::Camera* lens = cam.getComponent<mf::Camera>();
    ASSERT_TRUE(lens) << level;
    const mf::Vec3 eye = cam.transform().position();
    const mf::Vec3 spot = focusOf(objective).transform().position() + mf::Vec3{0, 1, 0};
    const mf::Vec3 v = cam.transform().rotation().conjugate() * (spot - eye);
    const float halfY = std::tan(lens->fieldOfView * 3.14159265f / 360.0f);
    const std::string where = "level " + std::to_string(level) + ": " + focusOf(objective).name() + " seen from " +
                              cam.name() + " at (" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " +
                              std::to_string(v.z) + ") in the camera's view";
    ASSERT_GT(v.z, lens->nearClip) << where << ": behind the camera";
    EXPECT_LT(v.z, lens->farClip) << where;
    EXPECT_LT(std::fabs(v.x / v.z), halfY * kAspect * kInside) << where << ": off to the side";
    EXPECT_LT(std::fabs(v.y / v.z), halfY * kMiddle) << where << ": too near the top or the bottom";
    // Nothing solid in the way: a ray from the camera reaches the objective's surroundings.
    const mf::Vec3 to = spot - eye;
    const float distance = to.length();
    mf::RaycastHit hit;
    if (world.scene().service<mf::PhysicsScene>().raycast(eye, to * (1.0f / distance), distance, hit)) {
      const float short_ = distance - hit.distance;
      EXPECT_LT(short_, 6.0f) << where << ": " << hit.collider->object().name() << " stands " << hit.distance
                              << " m from the camera, in front of the objective";
    }
  }
}

}  // namespace
}  // namespace gameplay_test
