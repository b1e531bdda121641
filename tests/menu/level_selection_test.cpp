/*
 * Exercises the level selection panel in the real menu scene: which levels and modes are open,
 * what a pick stores, and how the mission headline is typed. Each test raises
 * MainMenu::gameplayback before loading the scene, because that flag makes the menu start on this
 * panel. The checks then compare the widgets with the preference store, which outlives a scene
 * load within a test.
 */
#include "engine/kits/analytics/analytics.h"
#include "menu/levelselection.h"
#include "menu_fixture.h"

namespace menu::test {
namespace {

constexpr const char* kPanel = "/Canvas/LevelPanel";

class LevelSelection : public MenuScene {
protected:
  levelselection& panel() { return get<levelselection>(kPanel); }
  bool open(int level) {
    // Only the button's own flag is read, so this works even while the grid is hidden.
    return get<mf::ui::Button>("/Canvas/LevelPanel/LvlGrid/Grid/Level" + std::to_string(level)).interactable;
  }
  bool lockShown(int level) {
    return at("/Canvas/LevelPanel/LvlGrid/Grid/Level" + std::to_string(level) + "/Lock").activeSelf();
  }
  bool modeOpen(int m) { return get<mf::ui::Button>("/Canvas/LevelPanel/Season/Mode" + std::to_string(m)).interactable; }
};

TEST_F(LevelSelection, UnlockedCountsAreKeptInRangeAndDecideLocksAndModes) {
  struct Case {
    int stored;  // -1: absent
    int kept;
    bool mode1, mode2, mode3;
  };
  // An absent or zero count is raised to 1 and 45 is lowered to 40, the last level. Mode 1 is shut
  // at 10 and open at 11; at 31 all modes are open.
  const Case cases[] = {{-1, 1, false, false, false}, {0, 1, false, false, false}, {10, 10, false, false, false},
                        {11, 11, true, false, false}, {31, 31, true, true, true},  {45, 40, true, true, true}};
  for (const Case& c : cases) {
    prefs.clear();
    if (c.stored >= 0) prefs.setInt("unlockedlevels", c.stored);
    MainMenu::gameplayback = true;
    MenuScene::open();
    // Loading the scene has already opened the panel once. Taking the mark here and then switching
    // the panel off and on limits the events checked below to those of a single opening.
    const std::size_t mark = mf::analytics::sentCount();
    at(kPanel).setActive(false);
    at(kPanel).setActive(true);
    SCOPED_TRACE(c.stored);
    // The corrected count is written back to the store, not just used for display.
    EXPECT_EQ(prefs.getInt("unlockedlevels"), c.kept);
    EXPECT_EQ(prefs.getInt("selectedlevel"), c.kept);
    EXPECT_EQ(panel().selectedlevel, c.kept);
    EXPECT_EQ(text("/Canvas/LevelPanel/LvlGrid/MissionText"), "MISSION " + std::to_string(c.kept));
    for (int level = 1; level <= 40; ++level) {
      EXPECT_EQ(open(level), level <= c.kept) << level;
      EXPECT_EQ(lockShown(level), level > c.kept) << level;
    }
    EXPECT_TRUE(modeOpen(0));
    EXPECT_EQ(modeOpen(1), c.mode1);
    EXPECT_EQ(modeOpen(2), c.mode2);
    EXPECT_EQ(modeOpen(3), c.mode3);
    EXPECT_EQ(mf::analytics::sentSince(mark),
              std::vector<std::string>{"level_started_" + std::to_string(c.kept)});
    EXPECT_TRUE(active("/Canvas/LevelPanel/DayNight"));
  }
}

TEST_F(LevelSelection, PickingALevelStoresItAndLeavesTheLocksAlone) {
  prefs.setInt("unlockedlevels", 7);
  MainMenu::gameplayback = true;
  MenuScene::open();
  // The sub-panels are walked in order, since click refuses a button that is not active: time of
  // day, then season or mode, then the level grid.
  click("/Canvas/LevelPanel/DayNight/Night");
  click("/Canvas/LevelPanel/Season/Mode0");
  click("/Canvas/LevelPanel/LvlGrid/Grid/Level3");
  EXPECT_EQ(prefs.getInt("selectedlevel"), 3);
  EXPECT_EQ(text("/Canvas/LevelPanel/LvlGrid/MissionText"), "MISSION 3");
  EXPECT_TRUE(logged.contains("levelnum_3"));
  // Choosing level 3 must not lower the unlocked count: levels 4 to 7 stay open and 8 stays
  // locked.
  for (int level = 1; level <= 7; ++level) EXPECT_TRUE(open(level)) << level;
  EXPECT_FALSE(open(8));
  // A scene binding that re-applies the locks after a pick keeps the won missions open.
  panel().afterseason();
  EXPECT_TRUE(open(7));
  // Closing the panel hides its three sub-panels; the next opening starts on day or night.
  at(kPanel).setActive(false);
  EXPECT_FALSE(at("/Canvas/LevelPanel/LvlGrid").activeSelf());
  EXPECT_FALSE(at("/Canvas/LevelPanel/DayNight").activeSelf());
  EXPECT_FALSE(at("/Canvas/LevelPanel/Season").activeSelf());
}

TEST_F(LevelSelection, TheTimeOfDayAndTheSeasonChosenAreStoredForTheMission) {
  struct Case {
    const char* time;
    const char* season;
    int night, winter;
  };
  MainMenu::gameplayback = true;
  // The store is not cleared between rows, so the second must overwrite the ones left by the first
  // with zeros, and the third must change the season alone.
  for (Case c : {Case{"Night", "Winter", 1, 1}, Case{"Day", "Summer", 0, 0}, Case{"Day", "Winter", 0, 1}}) {
    MenuScene::open();
    click(std::string("/Canvas/LevelPanel/DayNight/") + c.time);
    click(std::string("/Canvas/LevelPanel/Season/") + c.season);
    EXPECT_EQ(prefs.getInt("daynight"), c.night) << c.time;
    EXPECT_EQ(prefs.getInt("season"), c.winter) << c.season;
  }
}

TEST_F(LevelSelection, TheHeadlineIsTypedOneCharacterAtATimeAndAPickStopsIt) {
  MainMenu::gameplayback = true;
  MenuScene::open();
  auto& lvl = panel();
  // With an empty store level 1 is selected, and entry 0 is the headline typed for it.
  lvl.headstatements[0] = "ABC";
  lvl.missionheadread();
  auto head = [&] { return text("/Canvas/LevelPanel/LvlGrid/MissionHead"); };
  // Steps of 0.01 s: 0.5 s of nothing, then a character every 0.08 s.
  const std::pair<float, const char*> timeline[] = {{0.55f, ""}, {0.6f, "A"}, {0.65f, "A"}, {0.69f, "AB"},
                                                    {0.73f, "AB"}, {0.77f, "ABC"}, {1.5f, "ABC"}};
  // The characters are due at about 0.58, 0.66 and 0.74 s, and the moments in the table lie on
  // either side of each. The small tolerance in the loop keeps rounding in the summed steps from
  // adding an extra frame.
  float t = 0;
  for (auto [until, expected] : timeline) {
    while (t < until - 1e-4f) {
      frame(0.01f);
      t += 0.01f;
    }
    EXPECT_EQ(head(), expected) << "at " << until;
  }
  lvl.headstatements[0] = "LONG HEADLINE";
  lvl.missionheadread();
  // After 0.7 s the first character is out, while all 13 would need about 1.54 s, so the pick
  // below lands in the middle of the typing.
  runFor(0.7f);
  EXPECT_FALSE(head().empty());
  lvl.selected_level(1);
  EXPECT_EQ(head(), "") << "a pick clears the headline";
  // Two more seconds would be enough to finish the old headline if its routine were still running.
  runFor(2.0f);
  EXPECT_EQ(head(), "") << "and stops the typewriter where it was";
}

}  // namespace
}  // namespace menu::test
