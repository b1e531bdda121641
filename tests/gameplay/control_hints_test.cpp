// The hint line of the first mission in each body: it waits for the mission to start, steps on when
// the player uses the control it names or after its time, speaks to touch players in their words,
// and stays away from every other mission.
#include <gtest/gtest.h>

#include "engine/ui/input.h"
#include "engine/ui/ui_system.h"
#include "gameplay/controlhints.h"
#include "gameplay/level_tables.h"
#include "tests/gameplay/gameplay_fixture.h"

namespace gameplay_test {
namespace {

constexpr const char* kLine = "/Canvas/HUD/Controls/Hints/Line";
constexpr const char* kWords = "/Canvas/HUD/Controls/Hints/Line/Words";

class HintLine : public GameplayScene {
protected:
  mf::ui::Input& input() { return mf::ui::UiSystem::of(world)->inputState(); }
  void key(const char* name, bool down) {
    input().push({down ? mf::ui::InputEventType::KeyDown : mf::ui::InputEventType::KeyUp, name});
  }
  void touch(mf::Vec2 at) {
    input().push({mf::ui::InputEventType::PointerDown, "", 1, at});
    input().push({mf::ui::InputEventType::PointerUp, "", 1, at});
  }
  controlhints& hints() { return *at("/Canvas/HUD/Controls/Hints").getComponent<controlhints>(); }
};

TEST_F(HintLine, ShowsOnlyInTheFirstMissionOfEachBodyOnceItIsUnderWay) {
  struct Case {
    int level;
    const char* first;  // the first lesson's words, or null for none
  } cases[] = {
      {1, "Move with W A S D or the arrow keys"},  // the tiger's first
      {2, "Move with W A S D or the arrow keys"},  // the robot's
      {3, "Drive: W speeds up, A and D steer"},    // the car's
      {6, "Fly up: R climbs, F goes down"},        // the flying car's
      {4, nullptr},
      {5, nullptr},
      {7, nullptr},
      {26, nullptr},
  };
  for (const Case& c : cases) {
    enter(c.level);
    manager().delaystartup();
    run(1);
    EXPECT_FALSE(active(kLine)) << c.level << ": not over the story or the briefing";
    outcome().Startmission();
    run(0.1f);
    EXPECT_EQ(active(kLine), c.first != nullptr) << c.level;
    if (c.first) EXPECT_EQ(text(kWords), c.first) << c.level;
  }
}

TEST_F(HintLine, StepsOnWhenItsControlIsUsedOrAfterItsTime) {
  enter(1);
  startMission();
  EXPECT_EQ(text(kWords), "Move with W A S D or the arrow keys");
  // An axis: walking forward ends the first lesson, once it has been up long enough to read.
  key("W", true);
  run(0.2f);
  EXPECT_EQ(text(kWords), "Move with W A S D or the arrow keys");
  run(0.5f);
  EXPECT_EQ(text(kWords), "Smash what stands in front of you: X");
  key("W", false);
  // A button, pressed by its key: the lesson waits for it.
  run(3);
  EXPECT_EQ(text(kWords), "Smash what stands in front of you: X");
  key("X", true);
  run(0.1f);
  key("X", false);
  run(0.1f);
  EXPECT_EQ(text(kWords), "Jump: Space");
  // Left alone, a lesson gives way to the next after its time of play; a pause holds it.
  outcome().Paused();
  run(10);
  EXPECT_EQ(text(kWords), "Jump: Space");
  outcome().Resume();
  run(hints().seconds + 0.1f);
  EXPECT_EQ(text(kWords), "Change into the robot: 1");
  // A touch of the screen turns the words to what is on it.
  touch({640, 600});
  run(0.1f);
  EXPECT_EQ(text(kWords), "Change into the robot: tap Robot");
  // The last lesson done, the line goes.
  key("1", true);
  run(0.1f);
  key("1", false);
  run(0.1f);
  EXPECT_FALSE(active(kLine));
  EXPECT_EQ(hints().step(), 4);
  run(6);  // the change of body plays out
  EXPECT_TRUE(active("/Player/Robot")) << "the lesson's key did what it says";
}

// Over the shipped level files: a body's first mission teaches it, no later one does.
TEST(ShippedLevelHints, OnlyTheFirstMissionOfEachBodyNamesLessons) {
  const mf::scene::DirectorySource data(MF_DATA_DIR);
  gameplay::MissionCatalog catalog;
  bool taught[4] = {};
  for (int level = 1; level <= gameplay::kLevelCount; ++level) {
    mf::scene::LoadErrors errors;
    auto m = catalog.get(data, level, errors);
    ASSERT_TRUE(m) << mf::scene::formatErrors(errors);
    const bool first = !taught[m->form];
    taught[m->form] = true;
    EXPECT_EQ(!m->hints.empty(), first) << "level " << level;
  }
}

TEST_F(HintLine, ALevelNamingNoSuchLessonIsRefusedWithItsFileLineAndKey) {
  enter(1);
  const mf::scene::DirectorySource data(MF_DATA_DIR);
  mf::scene::LoadErrors errors;
  std::shared_ptr<const gameplay::Mission> missions[gameplay::kLevelCount];
  for (int k = 0; k < gameplay::kLevelCount; ++k) missions[k] = gameplay::MissionCatalog::shared().get(data, k + 1, errors);
  ASSERT_TRUE(errors.empty()) << mf::scene::formatErrors(errors);
  auto odd = std::make_shared<gameplay::Mission>(*missions[0]);
  odd->hints = {"move", "moonwalk"};
  odd->hintsLine = 12;
  missions[0] = odd;
  EXPECT_FALSE(gameplay::fillLevelTables(world.scene(), 1, missions, "levels/level01.yaml", errors));
  EXPECT_EQ(mf::scene::formatErrors(errors),
            "levels/level01.yaml:12: mission.hints: expected the name of a lesson of the hint line, found \"moonwalk\"\n");
}

}  // namespace
}  // namespace gameplay_test
