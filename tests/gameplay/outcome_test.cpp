/*
 * Checks how a mission ends and what follows: the panels, the pause, the coins and unlocked level
 * kept in preferences, the analytics events and the scene loaded next. Tests enter a level through
 * the GameplayScene fixture, call the outcome object or the level manager directly and then
 * advance time. A scene change is only requested by the call, so frames must run before the new
 * scene is read. The first outcome of a mission stands: a later one neither pays, unlocks nor
 * opens its panel.
 */
#include "gameplay_fixture.h"
#include "menu/MainMenu.h"

namespace gameplay_test {
namespace {

// Runs frames until the scene swap of a held load has happened (the loader works on its own
// thread), then the new scene's start frame.
void untilSwapped(mf::World& world, const mf::Scene* old) {
  // The cap of 100000 frames makes a load that never finishes fail here instead of hanging the
  // run.
  for (int n = 0; n < 100000 && &world.scene() == old; ++n) world.frame(kFrame);
  ASSERT_NE(&world.scene(), old);
  world.frame(kFrame);
}

// A win adds 1000 coins, so 250 becomes 1250, but it opens a level only when the highest unlocked
// one was played: 5 at 5 gives 6, while replaying 3 with 10 unlocked leaves 10. Level 40 is the
// last, so 40 stays 40.
TEST_F(GameplayScene, SuccessUnlocksTheNextLevelOnlyFromTheHighest) {
  struct Case {
    int level, unlocked, unlockedAfter;
  };
  const Case cases[] = {{5, 5, 6}, {3, 10, 10}, {40, 40, 40}, {39, 39, 40}};
  for (const Case& c : cases) {
    prefs.setInt("unlockedlevels", c.unlocked);
    prefs.setInt("Cash", 250);
    enter(c.level);
    outcome().Success();
    EXPECT_EQ(prefs.getInt("unlockedlevels"), c.unlockedAfter) << c.level;
    EXPECT_EQ(prefs.getInt("Cash"), 1250) << c.level;
    EXPECT_TRUE(active("/Canvas/SuccessPanel"));
    EXPECT_EQ(events(), (std::vector<std::string>{"level_startedGamePlay_" + std::to_string(c.level),
                                                  "LevelCompleted_" + std::to_string(c.level)}));
    // The looks fall at 3.96 s and 4.02 s: time keeps running for 4 s under the open panel before
    // the game pauses.
    run(3.96f);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    run(0.06f);
    EXPECT_EQ(world.time().timeScale, 0.0f);
  }
}

TEST_F(GameplayScene, NextMissionLoadsTheFollowingLevelOrLevelFortyAgain) {
  for (auto [level, next] : {std::pair{7, 8}, std::pair{40, 40}}) {
    // Set to the opposite of what Next1 must leave, as gift is below, so the checks cannot pass on
    // old values.
    MainMenu::gameplayback = false;
    enter(level);
    manager().gift = true;
    outcome().Next1();
    EXPECT_TRUE(MainMenu::gameplayback);
    EXPECT_FALSE(manager().gift);
    EXPECT_TRUE(active("/Canvas/Loading"));
    EXPECT_EQ(prefs.getInt("selectedlevel"), next);
    untilSwapped(world, &world.scene());
    EXPECT_EQ(manager().selectedlevel, next);
    EXPECT_FALSE(active("/Canvas/Loading"));
  }
}

TEST_F(GameplayScene, RestartFromAPausedGameLoadsTheMissionAndRunsTime) {
  enter(6);
  outcome().Paused();
  EXPECT_EQ(world.time().timeScale, 0.0f);
  EXPECT_TRUE(active("/Canvas/PausePanel"));
  outcome().Restart();
  EXPECT_TRUE(active("/Canvas/Loading"));
  untilSwapped(world, &world.scene());
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_FALSE(active("/Canvas/PausePanel"));
  const auto sent = events();
  EXPECT_NE(std::find(sent.begin(), sent.end(), "level_Pause_6"), sent.end());
  EXPECT_NE(std::find(sent.begin(), sent.end(), "level_Restart_6"), sent.end());
}

TEST_F(GameplayScene, LeavingForTheMenuSetsWhereItOpens) {
  enter(4);
  outcome().Home();
  EXPECT_FALSE(MainMenu::gameplayback);
  EXPECT_FALSE(active("/Canvas/Loading"));
  untilSwapped(world, &world.scene());
  EXPECT_EQ(world.scene().name(), "mainmenu_KT");

  enter(4);
  outcome().Next();
  EXPECT_TRUE(MainMenu::gameplayback);
  // One frame is enough for this route, while Home above goes through the wait in untilSwapped.
  world.frame(kFrame);
  EXPECT_EQ(world.scene().name(), "mainmenu_KT");
}

TEST_F(GameplayScene, PanelsSetTheTimeScale) {
  enter(2);
  outcome().Mission();
  EXPECT_EQ(world.time().timeScale, 0.0f);
  EXPECT_TRUE(active("/Canvas/MissionPanel"));
  outcome().Startmission();
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_FALSE(active("/Canvas/MissionPanel"));
  EXPECT_FALSE(outcome().soundchk);
  EXPECT_TRUE(TimeController_KT::starttimer);
  outcome().Paused();
  outcome().Resume();
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_FALSE(active("/Canvas/PausePanel"));
  outcome().Timeup();
  EXPECT_EQ(world.time().timeScale, 0.0f);
  EXPECT_TRUE(active("/Canvas/TimeUpPanel"));
}

TEST_F(GameplayScene, NoAnalyticsEventsWithTheSwitchOff) {
  // Switched off before enter, because entering a level sends an event of its own.
  mf::analytics::setEnabled(false);
  prefs.setInt("unlockedlevels", 2);
  enter(2);
  outcome().Paused();
  outcome().Resume();
  outcome().Success();
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(prefs.getInt("unlockedlevels"), 3);
  EXPECT_EQ(prefs.getInt("Cash"), 1000);
  EXPECT_TRUE(active("/Canvas/SuccessPanel"));
}

TEST_F(GameplayScene, AMissionEndsOnce) {
  struct Case {
    const char* name;
    void (mygamemanager_KT::*first)();
    void (mygamemanager_KT::*second)();
    const char* opened;
    const char* closed;
  };
  const Case cases[] = {
      {"won twice", &mygamemanager_KT::Success, &mygamemanager_KT::Success, "/Canvas/SuccessPanel", "/Canvas/FailPanel"},
      {"lost after a win", &mygamemanager_KT::Success, &mygamemanager_KT::Failed, "/Canvas/SuccessPanel", "/Canvas/FailPanel"},
      {"won after a loss", &mygamemanager_KT::Failed, &mygamemanager_KT::Success, "/Canvas/FailPanel", "/Canvas/SuccessPanel"},
  };
  for (const Case& c : cases) {
    prefs.setInt("unlockedlevels", 8);
    prefs.setInt("Cash", 0);
    enter(8);
    (outcome().*c.first)();
    // Puts the second call 3 s into the first outcome's wait of 4 s. If it restarted the wait, the
    // pause would come at 7 s and the look at 4.04 s would fail.
    run(3);
    (outcome().*c.second)();
    EXPECT_TRUE(active(c.opened)) << c.name;
    EXPECT_FALSE(active(c.closed)) << c.name;
    const bool won = c.first == &mygamemanager_KT::Success;
    EXPECT_EQ(prefs.getInt("Cash"), won ? 1000 : 0) << c.name;
    EXPECT_EQ(prefs.getInt("unlockedlevels"), won ? 9 : 8) << c.name;
    EXPECT_EQ(events().size(), 2u) << c.name;  // the start and the one outcome
    // The pause follows the first panel by 4 s, not the ignored second call.
    run(1.04f);
    EXPECT_EQ(world.time().timeScale, 0.0f) << c.name;
  }
}

// The requests come 0.5 s apart, and the run to 12.5 s outlasts the 11 s ending of both. Banking
// the coins once gives 300 + 1000 = 1300; banking them twice would give at least 1600.
TEST_F(GameplayScene, TwoEndPointRequestsBankTheCoinsOnce) {
  prefs.setInt("Cash", 0);
  enter(10);
  startMission();
  manager().coinsearned = 300;
  manager().callEndPoint();
  run(0.5f);
  manager().callEndPoint();
  run(12);
  EXPECT_EQ(prefs.getInt("Cash"), 1300);
  EXPECT_TRUE(active("/Canvas/SuccessPanel"));

  // A mission already lost banks nothing.
  prefs.setInt("Cash", 0);
  enter(10);
  startMission();
  manager().coinsearned = 300;
  manager().failcall();
  world.frame(kFrame);
  // Without the loss in place the rest would prove nothing, so the test stops here.
  ASSERT_TRUE(active("/Canvas/FailPanel"));
  manager().callForSuccess();
  run(9);
  EXPECT_EQ(prefs.getInt("Cash"), 0);
  EXPECT_FALSE(active("/Canvas/SuccessPanel"));
}

// Three ways to decide a mission share one loop body. The lambdas capture nothing, which lets them
// convert to the plain function pointer in Case.
TEST_F(GameplayScene, TheClocksStopWhenTheMissionIsDecided) {
  struct Case {
    const char* name;
    void (*end)(levelmanager_KT&);
  };
  const Case cases[] = {
      {"an end point", [](levelmanager_KT& m) { m.callEndPoint(); }},
      {"the last zone", [](levelmanager_KT& m) {
         // With one zone left, the next countfunt is the last.
         m.remaintargets = 1;
         m.countfunt();
       }},
      {"a failure", [](levelmanager_KT& m) { m.failcall(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter(3);
    startMission();
    run(5);
    c.end(manager());
    world.frame(kFrame);
    const float taken = clock().timetaken;
    const std::string shown = text("/Canvas/HUD/TimeTaken");
    EXPECT_NEAR(taken, 5, 0.1);
    run(14);  // the ending plays out, its panel opens and the game pauses 4 s later
    // Compared exactly, since a stopped clock must not move by even one frame.
    EXPECT_EQ(clock().timetaken, taken);
    EXPECT_EQ(text("/Canvas/HUD/TimeTaken"), shown);
  }
}

TEST_F(GameplayScene, ALimitRunningOutDuringTheVictoryCannotFailTheMission) {
  enter(4);
  startMission();
  clock().timeToCompleteLevel = 2;  // runs out well inside the 11 s of the end point's ending
  manager().callEndPoint();
  // Passes both the 2 s limit and the 11 s panel, so a countdown still running would have run out
  // before the win was shown.
  run(12);
  EXPECT_TRUE(active("/Canvas/SuccessPanel"));
  EXPECT_FALSE(active("/Canvas/FailPanel"));
  EXPECT_FALSE(active("/Canvas/TimeUpPanel"));
}

TEST_F(GameplayScene, TheCountdownWaitsForTheMissionToStart) {
  // starttimer is static and outlives the scene, so an old true must not let the limit shrink
  // while the story is showing.
  TimeController_KT::starttimer = true;  // left set by a mission that was won
  enter(11);
  const float limit = clock().timeToCompleteLevel;
  run(5);
  EXPECT_EQ(clock().timeToCompleteLevel, limit);
  startMission();
  run(1);
  EXPECT_LT(clock().timeToCompleteLevel, limit);
}

TEST_F(GameplayScene, AMissionLoadedAgainBeforeItsFirstFrameStartsCleanly) {
  // A script sets the next level and loads the scene again before the first one has run a frame:
  // that first scene still plays the level it was built for, and the second the new one.
  prefs.setInt("selectedlevel", 1);
  ASSERT_TRUE(mf::SceneManager::of(world).loadScene("gameplay_KT"));
  world.frame(kFrame);  // the swap: built for level 1, not started yet
  prefs.setInt("selectedlevel", 28);
  ASSERT_TRUE(mf::SceneManager::of(world).loadScene("gameplay_KT"));
  // The first of these frames makes the swap and the second runs the new scene's start.
  world.frame(kFrame);
  world.frame(kFrame);
  for (const auto& line : logs.lines()) EXPECT_EQ(line.find("missing reference"), std::string::npos) << line;
  EXPECT_EQ(manager().selectedlevel, 28);
  EXPECT_TRUE(manager().currentlevelz);
}

// Numbers below 1 play level 1 and numbers above 40 play level 40. The corrected number is written
// back to the preference, and the log names both, so 41 is reported together with 40.
TEST_F(GameplayScene, AStoredLevelOutOfRangeIsClamped) {
  struct Case {
    int stored, played;
  };
  const Case cases[] = {{0, 1}, {-3, 1}, {41, 40}, {1000, 40}};
  for (const Case& c : cases) {
    // Cleared so that a line logged for an earlier case cannot satisfy this one.
    logs.clear();
    enter(c.stored);
    EXPECT_EQ(manager().selectedlevel, c.played) << c.stored;
    EXPECT_EQ(briefing().n, c.played - 1) << c.stored;
    EXPECT_EQ(prefs.getInt("selectedlevel"), c.played) << c.stored;
    EXPECT_EQ(clock().timeToCompleteLevel, static_cast<float>(clock().timeToCompleteLevels[c.played - 1]));
    EXPECT_TRUE(logged("selectedlevel " + std::to_string(c.stored) + " is outside 1 to 40; playing level " +
                       std::to_string(c.played)))
        << c.stored;
  }
  // A level in range must log no correction.
  logs.clear();
  enter(17);
  for (const auto& l : logs.lines()) EXPECT_EQ(l.find("outside 1 to 40"), std::string::npos) << l;
}

}  // namespace
}  // namespace gameplay_test
