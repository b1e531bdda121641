/*
 * Plays levels through the GameplayScene fixture and checks what the level manager does to scene
 * objects, HUD texts and stored values. A scene test calls enter(level), which leaves the story
 * showing, then startMission() where the mission has to be running, and calls manager methods
 * directly. Time is advanced with run(seconds) or world.frame, so a delay is checked by looking
 * just before it is due and again just after. Levels count from 1 but the per-level arrays from 0,
 * so level 12 uses targets[11].
 */
#include <algorithm>

#include "engine/kits/character/character_controller.h"
#include "engine/kits/minimap/minimap.h"
#include "engine/physics/rigidbody.h"
#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

using mf::SceneObject;

// The four lists hold each level from 1 to 40 once, since 9 + 9 + 8 + 14 = 40. Moving a level to
// another form means changing two lists and two of the counts below.
TEST(FormTable, EveryLevelStartsInItsForm) {
  const int robot[] = {2, 4, 9, 16, 22, 25, 31, 34, 37};
  const int tiger[] = {1, 5, 11, 14, 17, 23, 27, 33, 39};
  const int car[] = {3, 7, 13, 19, 21, 24, 29, 36};
  const int flying[] = {6, 8, 10, 12, 15, 18, 20, 26, 28, 30, 32, 35, 38, 40};
  int seen[4] = {};
  for (int level = 1; level <= 40; ++level) {
    const int form = levelmanager_KT::startForm(level);
    // Stops before the count below, where a form of -1 would index in front of the array.
    ASSERT_GE(form, 0) << level;
    ++seen[form];
  }
  EXPECT_EQ(seen[0], 9);
  EXPECT_EQ(seen[1], 9);
  EXPECT_EQ(seen[2], 8);
  EXPECT_EQ(seen[3], 14);
  for (int level : robot) EXPECT_EQ(levelmanager_KT::startForm(level), 0) << level;
  for (int level : tiger) EXPECT_EQ(levelmanager_KT::startForm(level), 1) << level;
  for (int level : car) EXPECT_EQ(levelmanager_KT::startForm(level), 2) << level;
  for (int level : flying) EXPECT_EQ(levelmanager_KT::startForm(level), 3) << level;
  for (int level : {0, -1, 41}) EXPECT_EQ(levelmanager_KT::startForm(level), -1) << level;
}

// Takes one level for each of the four forms and ends the story by calling delaystartup directly.
// Body, camera and controls are found by the same stem, so Robot leads to /CameraRigs/RobotCam and
// /Canvas/HUD/Controls/RobotControls; renaming one of them in the scene breaks the lookup.
TEST_F(GameplayScene, TheStoryEndBringsInTheStartForm) {
  struct Case {
    int level;
    const char* body;
    int form;
  };
  const Case cases[] = {{25, "Robot", 0}, {26, "FlyingCar", 3}, {36, "Car", 2}, {39, "Tiger", 1}};
  for (const Case& c : cases) {
    enter(c.level);
    const std::string body = std::string("/Player/") + c.body;
    EXPECT_TRUE(active("/Canvas/Story"));
    EXPECT_FALSE(active(body));
    manager().delaystartup();
    EXPECT_FALSE(active("/Canvas/Story")) << c.level;
    EXPECT_TRUE(active("/Canvas/HUD")) << c.level;
    EXPECT_TRUE(active(body)) << c.level;
    EXPECT_TRUE(active(std::string("/CameraRigs/") + c.body + "Cam")) << c.level;
    EXPECT_TRUE(active(std::string("/Canvas/HUD/Controls/") + c.body + "Controls")) << c.level;
    EXPECT_EQ(manager().i, c.form);
    // Compares addresses: the manager and the minimap have to point at the very object that was
    // switched on.
    EXPECT_EQ(manager().currentplayer.get(), &at(body));
    EXPECT_EQ(at("/Minimap").getComponent<mf::Minimap>()->player.get(), &at(body));
    for (const char* other : {"Robot", "Tiger", "Car", "FlyingCar"})
      if (std::string(other) != c.body) {
        EXPECT_FALSE(active(std::string("/Player/") + other)) << c.level;
      }
  }
}

// Level 1 is used because it starts as the tiger. Item numbers outside 0 to 2 must give the same
// result as item 0, and item 2 alone lowers the multiplier from 0.35 to 0.2.
TEST_F(GameplayScene, TheShopItemDressesTheTiger) {
  struct Case {
    int gun;
    const char* shown;
    float multiplier;
    int played;  // a hand-edited item beyond the shop's is played as the free item 0
  };
  const Case cases[] = {{0, "Amber", 0.35f, 0}, {1, "Frost", 0.35f, 1}, {2, "Shadow", 0.2f, 2},
                        {-1, "Amber", 0.35f, 0}, {1 << 30, "Amber", 0.35f, 0}};
  for (const Case& c : cases) {
    prefs.setInt("Gun", c.gun);
    enter(1);
    EXPECT_EQ(manager().remaintargets, manager().targets[0]) << c.gun << ": the start ran to its end";
    for (const char* look : {"Amber", "Frost", "Shadow"}) {
      const bool shown = std::string(look) == c.shown;
      EXPECT_EQ(at(std::string("/Player/Tiger/Stripes") + look).activeSelf(), shown) << c.gun << look;
      EXPECT_EQ(at(std::string("/Player/Tiger/Eyes") + look).activeSelf(), shown) << c.gun << look;
    }
    EXPECT_FLOAT_EQ(at("/Player/Tiger").getComponent<mf::ThirdPersonCharacter>()->moveSpeedMultiplier, c.multiplier);
    EXPECT_EQ(manager().selectedgun, c.played);
  }
}

TEST_F(GameplayScene, StartPlacesTheRobotAndSpawnsTheLayout) {
  enter(12);
  const auto& pose = at("/StartPoses/Pose12").transform();
  EXPECT_EQ(at("/Player/Robot").transform().localPosition(), pose.localPosition());
  EXPECT_EQ(manager().remaintargets, manager().targets[11]);
  EXPECT_EQ(text("/Canvas/HUD/TotalTargets"), std::to_string(manager().targets[11]));
  SceneObject& layout = *manager().currentlevelz;
  // The manager plays a separate object and leaves the one under /Levels as a template. The layout
  // stays inactive until the mission starts.
  EXPECT_NE(&layout, &at("/Levels/Level12"));
  EXPECT_FALSE(layout.activeSelf());
  EXPECT_TRUE(active("/Environment"));
  EXPECT_TRUE(manager().enemycoins);
  startMission();
  EXPECT_TRUE(layout.activeInHierarchy());
}

TEST_F(GameplayScene, EveryCounterOfTheHudShowsItsRealValueFromTheStart) {
  for (int level : {1, 7, 13, 40}) {
    enter(level);
    const int targets = manager().targets[level - 1];
    // These strings are built before the mission starts, so the second loop checks that starting
    // it left the counts as they were.
    const std::string counters[][2] = {
        {"/Canvas/HUD/RemainingTargets", std::to_string(manager().remaintargets)},
        {"/Canvas/HUD/TotalTargets", std::to_string(targets)},
        {"/Canvas/HUD/TimeLeft", TimeController_KT::clockText(clock().timeToCompleteLevel)},
        {"/Canvas/HUD/TimeTaken", "00:00"},
    };
    EXPECT_EQ(manager().remaintargets, targets) << level;
    for (const auto& [path, shown] : counters) EXPECT_EQ(text(path), shown) << "level " << level << " " << path;
    // The coin text carries colour tags, so only pieces of it are looked for: a 0 just before a
    // closing tag, and the target between a slash and the next tag, as in /1500<.
    EXPECT_NE(text("/Canvas/HUD/Coins").find(">0</color>"), std::string::npos) << text("/Canvas/HUD/Coins");
    EXPECT_NE(text("/Canvas/HUD/Coins").find("/" + std::to_string(manager().targetcoins[level - 1]) + "<"), std::string::npos);
    // Still true once the story is over and the mission runs.
    startMission();
    for (const auto& [path, shown] : counters)
      if (std::string(path).find("Time") == std::string::npos) EXPECT_EQ(text(path), shown) << "level " << level << " " << path;
  }
}

TEST_F(GameplayScene, TheLayoutReleasesItsFirstEnemyWhenTheMissionStarts) {
  enter(2);
  SceneObject& layout = *manager().currentlevelz;
  SceneObject* first = layout.findChild("EnemyChain/Soldier1");
  SceneObject* second = layout.findChild("EnemyChain/Soldier2");
  ASSERT_TRUE(first && second);
  startMission();
  world.frame(kFrame);
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_FALSE(second->activeSelf());
  // The copy's chain names the copy's enemies, not the template's.
  EXPECT_FALSE(at("/Levels/Level02/EnemyChain/Soldier1").activeSelf());
}

// The target of level 3 sits at index 2 and is overwritten so that the expected text does not
// depend on level data. The earned figure is green while targets remain and yellow at zero; 300 is
// short of 1500 both times, so the targets decide the colour, not the coins.
TEST_F(GameplayScene, CoinCounterTurnsYellowOnceTheTargetsAreDone) {
  enter(3);
  manager().targetcoins[2] = 1500;
  manager().remaintargets = 2;
  manager().coinscount(300);
  EXPECT_EQ(text("/Canvas/HUD/Coins"),
            "<size=18><color=#00FF0D>300</color></size><size=20><color=#F2FF00>/1500</color></size>");
  manager().remaintargets = 0;
  manager().cointextz();
  EXPECT_EQ(text("/Canvas/HUD/Coins"),
            "<size=18><color=#F2FF00>300</color></size><size=20><color=#F2FF00>/1500</color></size>");
}

// Three zones are set by hand and counted off. The panel is looked for 1.96 s and 2.02 s after the
// last one, on either side of the 2 s wait.
TEST_F(GameplayScene, ZonesCountDownToSuccessTwoSecondsAfterTheLast) {
  enter(3);
  startMission();
  manager().remaintargets = 3;
  for (const char* shown : {"2", "1", "0"}) {
    manager().countfunt();
    EXPECT_EQ(text("/Canvas/HUD/RemainingTargets"), shown);
  }
  EXPECT_EQ(manager().decrease_Enemy, 0);
  run(1.96f);
  EXPECT_FALSE(active("/Canvas/SuccessPanel"));
  run(0.06f);
  EXPECT_TRUE(active("/Canvas/SuccessPanel"));
  // A direct success: no coin transfer and no victory dance; the body stays.
  EXPECT_FALSE(active("/WinDance"));
  EXPECT_TRUE(active("/Player/Car"));
}

// Follows the whole chain. With no targets left, a coin pickup opens the announcement after about
// 1 s and stops time; oKstatement restarts time and shows the objective; about half a second later
// the cut scene hides the body and controls, and gives them back after about 3 s.
TEST_F(GameplayScene, FollowUpObjectiveIsAnnouncedOnceAndShownInACutScene) {
  enter(2);
  startMission();
  manager().remaintargets = 0;
  manager().coinscount(50);
  run(0.96f);
  EXPECT_FALSE(active("/Canvas/MissionUpdate"));
  run(0.06f);
  EXPECT_TRUE(active("/Canvas/MissionUpdate"));
  EXPECT_EQ(world.time().timeScale, 0.0f);
  EXPECT_EQ(text("/Canvas/MissionUpdate/Statement"), briefing().newmission[1]);
  run(2);  // paused: nothing moves on
  EXPECT_FALSE(manager().gift);

  manager().oKstatement();
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_TRUE(logged("Selected level is 2"));
  EXPECT_TRUE(logged("Selected index no is Blast02"));
  EXPECT_TRUE(active("/Objectives/Blast02"));
  run(0.52f);
  EXPECT_TRUE(active("/CutsceneCameras/Cam02"));
  EXPECT_FALSE(active("/Canvas/HUD/Controls"));
  EXPECT_FALSE(active("/Player/Robot"));
  EXPECT_FALSE(active("/Canvas/MissionUpdate"));
  EXPECT_TRUE(manager().gift);
  run(2.9f);
  EXPECT_TRUE(active("/CutsceneCameras/Cam02"));
  run(0.14f);
  EXPECT_FALSE(active("/CutsceneCameras/Cam02"));
  EXPECT_TRUE(active("/Canvas/HUD/Controls"));
  EXPECT_TRUE(active("/Player/Robot"));
  EXPECT_TRUE(active("/CameraRigs/RobotCam"));

  // The targets are still at zero, so this call would announce again if the first announcement
  // were not remembered.
  manager().coinscount(50);
  run(2);
  EXPECT_FALSE(active("/Canvas/MissionUpdate"));
}

// Forms run from 0 to 3. With 7 the cut scene must still end and return the controls, while no
// body or camera is picked.
TEST_F(GameplayScene, TheCutSceneBringsBackNoBodyForAFormOutOfRange) {
  enter(2);
  startMission();
  manager().i = 7;
  manager().CallCamera();
  run(3.1f);
  EXPECT_TRUE(active("/Canvas/HUD/Controls"));
  for (const char* body : {"Robot", "Tiger", "Car", "FlyingCar"}) {
    EXPECT_FALSE(active(std::string("/Player/") + body)) << body;
    EXPECT_FALSE(active(std::string("/CameraRigs/") + body + "Cam")) << body;
  }
}

// The body and controls go at 2.5 s, the dance begins at 3 s and the panel opens at 11 s. The runs
// add up to 2.46, 2.52, 2.94, 3.06, 10.92 and 11.06 s, so changing one shifts the later looks. The
// final 1740 is 40 stored, 700 earned and 1000 for the win.
TEST_F(GameplayScene, EndPointLeadsToTheDanceAndSuccess) {
  prefs.setInt("Cash", 40);
  enter(5);
  startMission();
  manager().coinsearned = 700;
  manager().callEndPoint();
  run(2.46f);
  EXPECT_EQ(prefs.getInt("Cash"), 40);
  EXPECT_TRUE(active("/Player/Tiger"));
  run(0.06f);  // 2.5 s
  EXPECT_EQ(prefs.getInt("Cash"), 40) << "the coins are saved with the win, not before it";
  EXPECT_FALSE(active("/Player/Tiger"));
  EXPECT_FALSE(at("/Player/Tiger").getComponent<mf::Rigidbody>()->isKinematic);
  EXPECT_FALSE(active("/Canvas/HUD/Controls"));
  EXPECT_FALSE(active("/WinDance"));
  run(0.42f);
  EXPECT_FALSE(active("/WinDance"));
  run(0.12f);  // 3 s
  EXPECT_TRUE(active("/WinDance"));
  EXPECT_FALSE(active("/CameraRigs/TigerCam"));
  run(7.86f);
  EXPECT_FALSE(active("/Canvas/SuccessPanel"));
  run(0.14f);  // 11 s
  EXPECT_TRUE(active("/Canvas/SuccessPanel"));
  EXPECT_EQ(prefs.getInt("Cash"), 1740);
}

// Each level starts in the body being left, so no earlier change is needed. The new body is placed
// at once at the old position plus the lift, but appears only after the delay: Robot to Car takes
// y from 1 to 3, while Car to Robot takes it from 1 to -0.8.
TEST_F(GameplayScene, ChangesThroughTheRobotLiftOrLowerTheNewBody) {
  struct Case {
    int level;
    void (levelmanager_KT::*change)();
    const char* from;
    const char* to;
    float lift;
    float delay;
  };
  const Case cases[] = {
      {4, &levelmanager_KT::RobotoCar, "/Player/Robot", "/Player/Car", 2.0f, 4},
      {3, &levelmanager_KT::CartoRobot, "/Player/Car", "/Player/Robot", -1.8f, 4},
      {4, &levelmanager_KT::RobotoTiger, "/Player/Robot", "/Player/Tiger", 0.0f, 5},
      {1, &levelmanager_KT::TigertoRobot, "/Player/Tiger", "/Player/Robot", 0.0f, 5},
  };
  for (const Case& c : cases) {
    enter(c.level);
    startMission();
    at(c.from).transform().setLocalPosition({3, 1, 7});
    at(c.from).transform().setLocalEulerAngles({0, 90, 0});
    (manager().*c.change)();
    const mf::Vec3 p = at(c.to).transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, 3) << c.to;
    EXPECT_FLOAT_EQ(p.y, 1 + c.lift) << c.to;
    EXPECT_FLOAT_EQ(p.z, 7) << c.to;
    // Measures the angle between the rotations because one turn can be written as different Euler
    // angles.
    EXPECT_LT(mf::angleBetween(at(c.to).transform().localRotation(), at(c.from).transform().localRotation()), 0.01f);
    run(c.delay - 0.04f);
    EXPECT_FALSE(active(c.to)) << c.to;
    run(0.06f);
    EXPECT_TRUE(active(c.to)) << c.to;
  }
}

// Both the level's table entry and the running value copied from it are set to zero before the
// mission starts, so its first frames find no time left and must open the fail panel.
TEST_F(GameplayScene, TimeUpDuringTheCountdownFailsTheMission) {
  enter(9);
  EXPECT_EQ(clock().timeToCompleteLevel, static_cast<float>(clock().timeToCompleteLevels[8]));
  clock().timeToCompleteLevels[8] = 0;
  clock().timeToCompleteLevel = 0;
  startMission();
  world.frame(kFrame);
  EXPECT_TRUE(active("/Canvas/FailPanel"));
  EXPECT_FALSE(TimeController_KT::starttimer);
  EXPECT_TRUE(logged("failllllllllll"));
}

}  // namespace
}  // namespace gameplay_test
