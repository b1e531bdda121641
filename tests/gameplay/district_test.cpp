// The districts under the missions: each level is played in the district its mission block names,
// shared with the level twenty on, and what a level stands or lands on is there in that district.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_scene.h"
#include "gameplay_fixture.h"
#include "objectives/levelplane.h"

namespace gameplay_test {
namespace {

TEST_F(GameplayScene, EachLevelIsPlayedInItsOwnDistrictSharedWithTheLevelTwentyOn) {
  struct Case {
    int level;
    const char* landmark;  // in that district alone
    const char* elsewhere;  // in another district
  };
  const Case cases[] = {
      {1, "/Environment/Backdrop/Sea", "/Environment/Backdrop/CoolingTower1"},
      {21, "/Environment/Backdrop/Sea", "/Environment/Backdrop/Keep"},
      {5, "/Environment/Backdrop/CoolingTower1", "/Environment/Backdrop/Sea"},
      {7, "/Environment/Backdrop/Warehouse1", "/Environment/Backdrop/WallW1"},
      {27, "/Environment/Backdrop/Warehouse1", "/Environment/Backdrop/Keep"},
      {8, "/Environment/Backdrop/WallW1", "/Environment/Backdrop/Warehouse1"},
      {40, "/Environment/Backdrop/Keep", "/Environment/Backdrop/WallW1"},
  };
  for (const Case& c : cases) {
    enter(c.level);
    EXPECT_TRUE(world.scene().findByPath(c.landmark)) << "level " << c.level << " lacks " << c.landmark;
    EXPECT_FALSE(world.scene().findByPath(c.elsewhere)) << "level " << c.level << " has " << c.elsewhere;
    // The town under every district: the game manager's breakable buildings are all there.
    EXPECT_TRUE(world.scene().findByPath("/Environment/Blocks/Block13Building4")) << c.level;
  }
}

void forEachPad(mf::SceneObject& o, const std::function<void(mf::SceneObject&)>& f) {
  if (o.getComponent<levelplane>()) f(o);
  for (mf::Transform* child : o.transform().children()) forEachPad(child->object(), f);
}

// A district dresses the building lots that its levels do not use: a start pose, a landing pad on a
// roof or a deck must still have its ground under it and nothing on top of it.
TEST_F(GameplayScene, EveryLevelsStartPoseAndLandingPadsRestOnWhatIsUnderThem) {
  for (int level = 1; level <= 40; ++level) {
    enter(level);
    // The layout comes into play with the start button; no body is active before the story ends,
    // so the rays meet only the district and the level's own scenery.
    outcome().Startmission();
    world.frame(kFrame);
    std::vector<std::pair<std::string, mf::Vec3>> spots;
    spots.emplace_back("start pose", manager().playerpos[level - 1]->transform().position());
    forEachPad(*manager().currentlevelz, [&](mf::SceneObject& pad) {
      spots.emplace_back(pad.name(), pad.transform().position());
    });
    auto& physics = world.scene().service<mf::PhysicsScene>();
    for (const auto& [what, at] : spots) {
      mf::RaycastHit hit;
      const bool found = physics.raycast(at + mf::Vec3{0, 3, 0}, {0, -1, 0}, 6, hit);
      ASSERT_TRUE(found) << "level " << level << ": nothing under its " << what;
      EXPECT_NEAR(hit.point.y, at.y, 0.35f) << "level " << level << ": its " << what << " at " << at.x << ", " << at.z
                                            << (hit.point.y > at.y ? " is covered" : " floats");
    }
  }
}

}  // namespace
}  // namespace gameplay_test
