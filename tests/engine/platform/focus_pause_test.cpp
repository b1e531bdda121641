// Losing the window's focus pauses game time and sound during a mission only, and gives back
// the time scale the game had.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/focus_pause.h"

namespace mf::platform {
namespace {

struct FocusFixture : ::testing::Test {
  World world;
  FocusPause pause;
  bool mission = true;
  std::vector<bool> sound;
  void SetUp() override {
    pause.missionRunning = [this] { return mission; };
    pause.pauseSound = [this](bool p) { sound.push_back(p); };
  }
};

TEST_F(FocusFixture, PausesDuringAMissionAndRestoresTheScale) {
  world.time().timeScale = 0.5f;
  pause.focusChanged(world, false);
  EXPECT_TRUE(pause.paused());
  EXPECT_EQ(world.time().timeScale, 0);
  double before = world.time().time;
  world.frame(0.1f);
  EXPECT_EQ(world.time().time, before);  // game time stands still
  pause.focusChanged(world, false);       // a second loss changes nothing
  pause.focusChanged(world, true);
  EXPECT_FALSE(pause.paused());
  EXPECT_EQ(world.time().timeScale, 0.5f);
  EXPECT_EQ(sound, (std::vector<bool>{true, false}));
}

TEST_F(FocusFixture, MenusKeepRunning) {
  mission = false;
  pause.focusChanged(world, false);
  EXPECT_FALSE(pause.paused());
  EXPECT_EQ(world.time().timeScale, 1);
  pause.focusChanged(world, true);
  EXPECT_TRUE(sound.empty());
}

TEST_F(FocusFixture, AScaleTheGameSetWhileAwayStands) {
  pause.focusChanged(world, false);
  world.time().timeScale = 0.25f;  // say, a slow-motion moment began from a timer
  pause.focusChanged(world, true);
  EXPECT_EQ(world.time().timeScale, 0.25f);
}

}  // namespace
}  // namespace mf::platform
