// The player's weapons against the city's breakable buildings: the rockets and the tiger's smash
// break them (so do the missiles, when no enemy draws them off); the machine gun does not; and no
// weapon's aim ever locks onto one.
#include <algorithm>

#include "combat_fixture.h"
#include "engine/kits/destructible/destructible.h"
#include "engine/kits/launcher/launcher.h"

namespace combat_test {
namespace {

TEST_F(CombatScene, HeavyWeaponsBreakTheBuildingsTheirAimNeverLocksOnto) {
  struct Case {
    const char* body;      // moved to stand in front of the building, facing it
    const char* launcher;
    float fromWall;        // metres between the body and the wall
    bool breaks;
  };
  const Case cases[] = {
      {"/Player/Robot", "/Player/Robot/GunLauncher", 2.5f, false},
      {"/Player/Robot", "/Player/Robot/RocketLauncher", 2.5f, true},
      {"/Player/Tiger", "/Player/Tiger/Claws", 0.5f, true},
  };
  // The breakable block beside the start, nearest building first: one building per case.
  std::vector<mf::SceneObject*> buildings = world.scene().findAllWithTag("Building");
  const mf::Vec3 start = at("/Player/Robot").transform().position();
  std::sort(buildings.begin(), buildings.end(), [&](mf::SceneObject* a, mf::SceneObject* b) {
    return mf::distance(a->transform().position(), start) < mf::distance(b->transform().position(), start);
  });
  ASSERT_GE(buildings.size(), 4u);
  float blockMiddle = 0;  // in x: the four nearest stand at the corners of one block
  for (int k = 0; k < 4; ++k) blockMiddle += buildings[k]->transform().position().x / 4;
  run(3.2f);  // the game manager's poller readies the buildings near the player
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.launcher);
    mf::SceneObject& building = *buildings[i];
    auto& target = *building.getComponent<mf::Destructible>();
    ASSERT_TRUE(target.initialised());
    // In the gap between it and its neighbour across the block, facing it: its wall is half its
    // 11.8 m width from its middle, and the gap is 8 m wide.
    const mf::Vec3 middle = building.transform().position();
    const float side = middle.x < blockMiddle ? 1.0f : -1.0f;
    mf::SceneObject& body = at(c.body);
    body.transform().setPosition({middle.x + side * (5.9f + c.fromWall), 0, middle.z});
    body.transform().setRotation(mf::Quat::lookRotation({-side, 0, 0}));
    auto& gun = *at(c.launcher).getComponent<mf::Launcher>();
    world.frame(gameplay_test::kFrame);
    EXPECT_EQ(gun.aimTarget(), nullptr) << "the building draws no aim";
    for (int shot = 0; shot < 30 && !target.broken(); ++shot) {
      gun.fire();
      run(0.5f);
    }
    EXPECT_EQ(target.broken(), c.breaks) << "damage taken " << target.damageTaken();
    if (!c.breaks) {
      EXPECT_EQ(target.damageTaken(), 0);
    }
  }
}

}  // namespace
}  // namespace combat_test
