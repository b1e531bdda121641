// Level files: their mission blocks, read without their objects, and the tables the loader fills
// from them when a mission is entered.
#include "engine/audio/audio_source.h"
#include "engine/audio/spoken_lines.h"
#include "engine/scene/file_source.h"
#include "engine/scene/scene_loader.h"
#include "gameplay/StoryScreen.h"
#include "gameplay/level_tables.h"
#include "gameplay/mission_block.h"
#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

// A valid block shared by two tests. It leaves out narration and hints, which a block may do, and
// its briefing is a folded scalar, so the text is read without a line break at the end.
constexpr const char* kGood = R"(# Level 5.
mission:
  form: tiger
  district: quarry
  targets: 4
  coins: 900
  time: 240
  briefing: >-
    Hunter, slip in.
  follow-up: Find the remote.
  story: The docks burn.
start:
  - name: Pose05
)";

TEST(MissionBlock, IsReadWithoutTheObjectsAfterIt) {
  mf::scene::MemorySource files;
  // What follows the block is not even YAML: only the block is parsed.
  files.add("levels/level05.yaml", std::string(kGood) + "objects: [unclosed\n");
  gameplay::MissionCatalog catalog;
  mf::scene::LoadErrors errors;
  auto m = catalog.get(files, 5, errors);
  ASSERT_TRUE(m) << mf::scene::formatErrors(errors);
  // The form's word is stored as a number; tiger is 1.
  EXPECT_EQ(m->form, 1);
  EXPECT_EQ(m->district, "quarry");
  EXPECT_EQ(m->targets, 4);
  EXPECT_EQ(m->coins, 900);
  EXPECT_EQ(m->time, 240);
  EXPECT_EQ(m->briefing, "Hunter, slip in.");
  EXPECT_EQ(m->followUp, "Find the remote.");
  // A key that may be left out reads as an empty string and adds no error.
  EXPECT_EQ(m->narration, "");
  EXPECT_EQ(m->story, "The docks burn.");
}

// Each case is a level file with one thing to look for in the errors. The text is searched for,
// not compared whole, because one file can give several errors: the block with nothing but a form
// lacks both its briefing and its district, and two cases use it.
TEST(MissionBlock, ProblemsNameTheFileLineAndKey) {
  struct Case {
    const char* text;
    const char* error;
    // The default is an empty string, which find meets at position 0, so cases without a second
    // part pass that check.
    const char* found = "";  // also in the message, after the list of what fits
  };
  const Case cases[] = {
      {"mission:\n  form: boat\n", "levels/level05.yaml:2: mission.form: expected robot, tiger, car or flyingcar, found \"boat\""},
      {"mission:\n  form: car\n  targets: -1\n", "levels/level05.yaml:3: mission.targets: expected a whole number of at least 0"},
      {"mission:\n  form: car\n  time: 0\n", "levels/level05.yaml:3: mission.time: expected a whole number of at least 1"},
      {"mission:\n  form: car\n  speed: 3\n", "levels/level05.yaml:3: mission.speed: expected one of form district targets coins"},
      {"mission:\n  form: car\n", "levels/level05.yaml:2: mission.briefing: expected briefing, found none"},
      {"mission:\n  form: car\n", "levels/level05.yaml:2: mission.district: expected district, found none"},
      {"mission:\n  form: car\n  district: moon_base\n",
       "levels/level05.yaml:3: mission.district: expected one of docks old_market rail_yard", "found \"moon_base\""},
      {"mission:\n  form: car\n  district: [docks]\n", "levels/level05.yaml:3: mission.district: expected one of docks",
       "found [docks]"},
      {"mission:\n  form: car\n  district: Docks\n", "levels/level05.yaml:3: mission.district: expected one of docks",
       "found \"Docks\""},
      {"objects: []\nmission:\n  form: car\n", "levels/level05.yaml:1: mission: expected the file to begin with its mission: block"},
      {"mission: [1, 2\n", "levels/level05.yaml:2: expected valid YAML"},
      {"mission:\n  form: car\n  hints: fast\n", "levels/level05.yaml:3: mission.hints: expected a list of lesson names"},
      {"mission:\n  form: car\n  hints: [fast, [1]]\n", "levels/level05.yaml:3: mission.hints: expected a list of lesson names"},
  };
  // Source and catalog are new for each case: all cases use the same path, and a block remembered
  // from the one before must not answer for this one.
  for (const Case& c : cases) {
    mf::scene::MemorySource files;
    files.add("levels/level05.yaml", c.text);
    gameplay::MissionCatalog catalog;
    mf::scene::LoadErrors errors;
    EXPECT_FALSE(catalog.get(files, 5, errors)) << c.text;
    const std::string all = mf::scene::formatErrors(errors);
    EXPECT_NE(all.find(c.error), std::string::npos) << "expected " << c.error << "\nfound " << all;
    EXPECT_NE(all.find(c.found), std::string::npos) << "expected " << c.found << "\nfound " << all;
  }
  // A file that does not exist is reported by its path alone, with no line or key.
  mf::scene::MemorySource none;
  gameplay::MissionCatalog catalog;
  mf::scene::LoadErrors errors;
  EXPECT_FALSE(catalog.get(none, 6, errors));
  EXPECT_NE(mf::scene::formatErrors(errors).find("levels/level06.yaml: expected an existing file"), std::string::npos);
}

// The same catalog is asked twice for the same path, so a block it keeps from the first call must
// not hide the new text.
TEST(MissionBlock, AChangedFileIsReadAgain) {
  mf::scene::MemorySource files;
  files.add("levels/level05.yaml", kGood);
  gameplay::MissionCatalog catalog;
  mf::scene::LoadErrors errors;
  EXPECT_EQ(catalog.get(files, 5, errors)->targets, 4);
  std::string changed = kGood;
  // The replaced text is ten characters long, as is the new one. The file keeps its size, so its
  // length alone would not show the change.
  changed.replace(changed.find("targets: 4"), 10, "targets: 6");
  files.add("levels/level05.yaml", changed);
  EXPECT_EQ(catalog.get(files, 5, errors)->targets, 6);
  EXPECT_TRUE(errors.empty());
}

// Level 13 sits at index 12. The lists of scene objects have forty slots with just that one
// filled, while the tables of numbers and texts are filled for the other levels too.
TEST_F(GameplayScene, EnteringAMissionFillsEveryTableAndTheLevelsOwnObjects) {
  enter(13);
  levelmanager_KT& m = manager();
  for (const auto* list : {&m.levels, &m.playerpos, &m.remote, &m.R_Camera}) {
    ASSERT_EQ(list->length(), 40);
    // Both directions are checked: slot 12 must hold an object and the other 39 must be null.
    for (int k = 0; k < 40; ++k) EXPECT_EQ((*list)[k].get() != nullptr, k == 12) << k;
  }
  EXPECT_EQ(m.levels[12].get(), &at("/Levels/Level13"));
  EXPECT_EQ(m.playerpos[12].get(), &at("/StartPoses/Pose13"));
  EXPECT_EQ(m.remote[12].get(), &at("/Objectives/Blast13"));
  EXPECT_EQ(m.R_Camera[12].get(), &at("/CutsceneCameras/Cam13"));
  EXPECT_FALSE(world.scene().findByPath("/Levels/Level12")) << "only the entered level's objects are read";
  // The other tables hold all forty levels, from their own files.
  ASSERT_EQ(m.targets.length(), 40);
  EXPECT_EQ(m.targets[12], 3);
  EXPECT_EQ(m.targets[6], 3);
  EXPECT_EQ(m.targetcoins[0], 1500);
  EXPECT_EQ(clock().timeToCompleteLevels[12], 100);
  ASSERT_EQ(briefing().bottomstatements.length(), 40);
  EXPECT_TRUE(briefing().bottomstatements[12].starts_with("Mission 13. Driver,"));
  // Level 13's spoken line is its briefing behind the "speak:" prefix, so voice and text on screen
  // say the same.
  EXPECT_EQ(briefing().bottomstatementsaudio[12], "speak:" + briefing().bottomstatements[12]);
  EXPECT_TRUE(briefing().newmission[0].starts_with("The scouts are gone."));
}

}  // namespace
}  // namespace gameplay_test

namespace gameplay_test {
namespace {

// A level's own story replaces the story screen's text and is what its narration speaks; a level
// without one keeps the scene's.
TEST(LevelStory, ReplacesTheTaleAndItsNarrationOnlyForALevelThatHasOne) {
  // Level 2 finds its story at index 1. Level 3 finds an empty entry at index 2, which leaves the
  // scene's text and clip alone.
  for (int level : {2, 3}) {
    mf::Prefs prefs;
    // The store is a local of the loop and is installed by reference for one round, so it has to
    // be uninstalled below before it goes out of scope.
    mf::Prefs::install(prefs);
    prefs.setInt("selectedlevel", level);
    mf::World world;
    mf::SceneObject& screen = world.scene().createObject("Story");
    // The screen is kept inactive while it is put together, so StoryScreen does not start before
    // its references and stories are set.
    screen.setActive(false);
    auto& voice = screen.addComponent<mf::AudioSource>();
    voice.clip = "sounds/narration/story.yaml";
    auto& tale = world.scene().createObject("Tale", &screen).addComponent<mf::ui::Text>();
    tale.text = "The city has fallen.";
    auto& story = screen.addComponent<StoryScreen>();
    story.narration = mf::Ref<mf::AudioSource>(voice);
    story.tale = mf::Ref<mf::ui::Text>(tale);
    story.stories = {"", "The docks burn.", ""};
    // Activating the screen is what applies the story: no frame is run between this and the
    // checks, so the change has to happen within the call.
    screen.setActive(true);
    if (level == 2) {
      EXPECT_EQ(tale.text, "The docks burn.");
      EXPECT_EQ(voice.clip, "speak:The docks burn.");
    } else {
      EXPECT_EQ(tale.text, "The city has fallen.");
      EXPECT_EQ(voice.clip, "sounds/narration/story.yaml");
    }
    mf::Prefs::uninstall();
  }
}

}  // namespace
}  // namespace gameplay_test

namespace gameplay_test {
namespace {

// The fill on a small mission scene of its own, read from memory: forty level files, and the
// groups that the entered level's lists go into.
class SmallMission : public ::testing::Test {
protected:
  mf::World world;
  mf::scene::MemorySource files;
  mf::AssetRegistry assets;
  // The loader is built from the three members above it. Members are initialised in the order of
  // their declaration, so these must stay before it.
  mf::scene::SceneLoader loader{world, files, assets};
  mf::scene::LoadErrors errors;

  SmallMission() {
    // The load replaces {level} with the variable passed to it, so "05" includes
    // levels/level05.yaml. The part after # picks one list of that file; the include without it
    // brings in the file's objects. The Manager carries the three components whose tables are
    // filled.
    files.add("scenes/mission.yaml", R"(objects:
  - name: Manager
    components: [levelmanager_KT, missions_KT, TimeController_KT]
  - name: StartPoses
    children: [{include: "levels/level{level}.yaml#start"}]
  - name: Objectives
    children: [{include: "levels/level{level}.yaml#objective"}]
  - name: CutsceneCameras
    children: [{include: "levels/level{level}.yaml#cutscene"}]
  - name: Levels
    children: [{include: "levels/level{level}.yaml"}]
)");
    // All forty files have to exist, even though one level is entered, because the tables take
    // their numbers and texts from each level's block.
    for (int level = 1; level <= 40; ++level) files.add(gameplay::levelFile(level), levelText(level, 1));
  }
  // The level's number goes into its targets, briefing and follow-up, so a table entry shows which
  // file it came from: level 40 has 40 targets. `poses` sets how many objects the start list
  // holds; two gives Pose0 and Pose1, one more than the load accepts.
  static std::string levelText(int level, int poses) {
    std::string n = std::to_string(level);
    std::string text = "mission: {form: car, district: docks, targets: " + n + ", coins: 10, time: 60, briefing: Go " + n +
                       ", follow-up: Then " + n + "}\nstart:\n";
    for (int k = 0; k < poses; ++k) text += "  - name: Pose" + std::to_string(k) + "\n";
    return text + "objective: [{name: Goal}]\ncutscene: [{name: Cam}]\nobjects: [{name: Level" + n + "}]\n";
  }
  std::unique_ptr<mf::Scene> enter(const char* level) {
    // Cleared first, because a test may load more than once and should see the messages of its
    // last load only.
    errors.clear();
    // The level is passed as it stands in the file name, with two digits: "05" and not "5".
    return loader.load("scenes/mission.yaml", "mission", errors, {{"level", level}});
  }
};

// Level 5 fills slot 4 of the object lists and leaves its neighbour null, while the last target
// count and the second follow-up show that blocks of levels not entered were read as well.
TEST_F(SmallMission, TheEnteredLevelsObjectsAndEveryLevelsBlockFillTheTables) {
  auto scene = enter("05");
  ASSERT_TRUE(scene) << mf::scene::formatErrors(errors);
  auto& m = *scene->findByPath("/Manager")->getComponent<levelmanager_KT>();
  EXPECT_EQ(m.levels[4].get(), scene->findByPath("/Levels/Level5"));
  EXPECT_EQ(m.playerpos[4].get(), scene->findByPath("/StartPoses/Pose0"));
  EXPECT_FALSE(m.levels[3].get());
  EXPECT_EQ(m.targets[39], 40);
  EXPECT_EQ(scene->findByPath("/Manager")->getComponent<missions_KT>()->newmission[1], "Then 2");
}

// Two separate failures: first the entered level has a second start pose, then that is mended and
// a level that is not being entered has an incomplete block.
TEST_F(SmallMission, ALevelListWithoutExactlyOneObjectFailsTheLoad) {
  files.add(gameplay::levelFile(5), levelText(5, 2));
  EXPECT_FALSE(enter("05"));
  EXPECT_NE(mf::scene::formatErrors(errors).find(
                "levels/level05.yaml: /StartPoses: expected the level file to put one object under /StartPoses, found 2"),
            std::string::npos)
      << mf::scene::formatErrors(errors);
  // Level 5 is made good again, so the failure that follows can come from level 9 alone.
  files.add(gameplay::levelFile(5), levelText(5, 1));
  files.add(gameplay::levelFile(9), "mission: {form: car}\nobjects: []\n");
  EXPECT_FALSE(enter("05")) << "another level's broken block fails every mission, naming its file";
  EXPECT_NE(mf::scene::formatErrors(errors).find("levels/level09.yaml:1: mission.targets: expected targets, found none"),
            std::string::npos)
      << mf::scene::formatErrors(errors);
}

}  // namespace
}  // namespace gameplay_test

namespace gameplay_test {
namespace {

// What a recording of every spoken line must cover: each level's briefing, or its narration when it
// has one, its story, and the recipes' lines, each once.
TEST(SpokenLines, AreEveryLevelsNarrationAndStoryAndTheRecipesLinesOnce) {
  // The files are built so that each rule shows once: level 2 has a narration in place of its
  // briefing and a story, level 3 tells the same story, and the other levels have a briefing only.
  mf::scene::MemorySource files;
  for (int level = 1; level <= gameplay::kLevelCount; ++level) {
    std::string block = "mission:\n  form: robot\n  district: docks\n  targets: 1\n  coins: 1\n  time: 60\n  briefing: Briefing " +
                        std::to_string(level) + ".\n  follow-up: Next.\n";
    if (level == 2) block += "  narration: Spoken instead.\n  story: The docks burn.\n";
    // Two levels telling the same story are recorded once.
    if (level == 3) block += "  story: The docks burn.\n";
    files.add(gameplay::levelFile(level), block);
  }
  // Of the two sound recipes, one speaks and the other is plain noise; the second must add no
  // line.
  files.add("sounds/narration/story.yaml", "speak: \"The city has fallen.\"\n");
  files.add("sounds/click.yaml", "length: 0.05\nlayers:\n  - {wave: noise}\n");
  mf::scene::LoadErrors errors;
  const auto lines = mf::audio::spokenLines(files, errors);
  EXPECT_TRUE(errors.empty()) << mf::scene::formatErrors(errors);
  std::vector<std::string> texts;
  for (const auto& line : lines) {
    EXPECT_EQ(line.voice, "en");
    texts.push_back(line.text);
  }
  // Forty lines for the levels, one each, plus the recipe's line and the one story that levels 2
  // and 3 share: 40 + 1 + 1 = 42.
  ASSERT_EQ(texts.size(), 42u);
  // The order is part of the check: the recipe's line comes first, then the levels in turn, each
  // with its story after it. Level 2 takes two places and the repeated story none, so from level 3
  // on, level n stands at index n + 1, and level 40 at 41.
  EXPECT_EQ(texts[0], "The city has fallen.");
  EXPECT_EQ(texts[1], "Briefing 1.");
  EXPECT_EQ(texts[2], "Spoken instead.");
  EXPECT_EQ(texts[3], "The docks burn.");
  EXPECT_EQ(texts[4], "Briefing 3.");
  EXPECT_EQ(texts[41], "Briefing 40.");
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Briefing 2."), 0) << "its narration is spoken, not its briefing";
}

// With an empty source, reading starts at level 1, so the first error has to name that file. The
// returned lines don't matter here.
TEST(SpokenLines, AMissingLevelFileIsAnError) {
  mf::scene::MemorySource files;
  mf::scene::LoadErrors errors;
  (void)mf::audio::spokenLines(files, errors);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front().file, "levels/level01.yaml");
}

}  // namespace
}  // namespace gameplay_test
