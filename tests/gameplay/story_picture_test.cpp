// The story screen's picture: the level's cut-scene shot under the mission's number and title,
// gone with the story.
#include <gtest/gtest.h>

#include "tests/gameplay/gameplay_fixture.h"

namespace gameplay_test {
namespace {

TEST_F(GameplayScene, TheStoryShowsTheLevelFromItsCutSceneCameraUnderItsNumberAndTitle) {
  struct Case {
    int level;
    const char* camera;
    const char* heading;
  } cases[] = {
      {7, "/CutsceneCameras/Cam07", "<size=26>MISSION 7</size>\nTHE GETAWAY ROAD"},
      {39, "/CutsceneCameras/Cam39", "<size=26>MISSION 39</size>\nHUNT IN THE FREE PORT"},
  };
  for (const Case& c : cases) {
    enter(c.level);
    run(0.1f);
    EXPECT_TRUE(active("/Canvas/Story"));
    EXPECT_TRUE(active(c.camera)) << c.level;
    EXPECT_EQ(text("/Canvas/Story/Heading"), c.heading);
    startMission();
    EXPECT_FALSE(active(c.camera)) << c.level << ": the shot goes with the story";
  }
}

}  // namespace
}  // namespace gameplay_test
