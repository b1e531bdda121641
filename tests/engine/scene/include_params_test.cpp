/*
 * Loads scenes whose include paths hold a {name} placeholder and checks which files are pulled in.
 * load takes values and picks one file for an include, while prepare and check get no values here
 * and gather the files that fit the pattern. The block check and build step registered at startup
 * leave traces in shared variables, which a test reads after its load. These registrations last
 * for the whole program, so they are not undone between tests.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/scene/scene_hooks.h"
#include "loader_fixture.h"

namespace mf::test {
namespace {

// A "level" file with a block the test registers, a second object list, and a reference from the
// level into the scene that includes it.
std::string levelFile(int n) {
  // For n = 1 this gives a stats block {n: 1}, a list named start holding Pose1, and an objects
  // list holding Level1, whose Sample targets /Hud. The file has no Hud, so the path can be met
  // only by the including scene.
  return "stats: {n: " + std::to_string(n) + "}\nstart:\n  - name: Pose" + std::to_string(n) +
         "\nobjects:\n  - name: Level" + std::to_string(n) +
         "\n    components:\n      - Sample: {target: /Hud}\n";
}

constexpr const char* kScene = R"(objects:
  - name: Hud
  - name: Poses
    children:
      - include: levels/level{n}.yaml#start
  - name: Levels
    children:
      - include: levels/level{n}.yaml
)";

// The block check and the build step count what they see; registered once for the whole program.
int blocksChecked = 0;
scene::Parameters lastUsed;
// Initialising a constant with a lambda gets the registration done without a call from any test.
// It stands after the two variables so that they are constructed before a callback can use them.
const bool registered = [] {
  scene::registerFileBlock("stats", [](const scene::DocNode& block, const std::string& file, scene::LoadErrors& errors) {
    ++blocksChecked;
    if (!block.isMap() || !block.find("n")) errors.push_back({file, block.line, "", "stats", "expected n"});
  });
  scene::registerBuildStep([](Scene& scene, const scene::Parameters& used, const scene::FileSource&, scene::LoadErrors& errors) {
    lastUsed = used;
    if (used.count("n") && used.at("n") == "9") errors.push_back({"levels/level9.yaml", 0, "", "", "level 9 is refused"});
    if (SceneObject* hud = scene.findByPath("/Hud")) hud->setTag("Filled");
    return true;
  });
  return true;
}();

class IncludeParameters : public LoaderTest {
protected:
  IncludeParameters() {
    files.add("levels/level1.yaml", levelFile(1));
    files.add("levels/level2.yaml", levelFile(2));
    files.add("levels/notes.txt.yaml", "objects: []\n");  // does not fit level{n}.yaml
  }
  // Replaces the scene file and drops earlier errors, so a test can call it repeatedly and see
  // just the last load's problems.
  std::unique_ptr<Scene> loadWith(const std::string& text, scene::Parameters params) {
    files.add("scenes/test.yaml", text);
    errors.clear();
    return loader.load("scenes/test.yaml", "test", errors, params);
  }
};

TEST_F(IncludeParameters, TheValueChoosesOneFileAndItsNamedListsGoWhereTheyAreIncluded) {
  // The counter is shared by the whole program, so it is reset here. One check is expected
  // although kScene includes the level file twice.
  blocksChecked = 0;
  auto scene = loadWith(kScene, {{"n", "2"}});
  ASSERT_TRUE(scene) << scene::formatErrors(errors);
  EXPECT_TRUE(scene->findByPath("/Poses/Pose2"));
  EXPECT_TRUE(scene->findByPath("/Levels/Level2"));
  EXPECT_FALSE(scene->findByPath("/Levels/Level1"));
  EXPECT_EQ(scene->findByPath("/Poses")->transform().childCount(), 1);
  EXPECT_EQ(component<Sample>(*scene, "/Levels/Level2").target.get(), scene->findByPath("/Hud"))
      << "an included file's paths resolve in the scene that includes it";
  EXPECT_EQ(blocksChecked, 1) << "only the chosen file is read";
  EXPECT_EQ(lastUsed, (scene::Parameters{{"n", "2"}}));
  EXPECT_EQ(scene->findByPath("/Hud")->tag(), "Filled") << "the build steps run before the scene is handed over";
}

TEST_F(IncludeParameters, ACheckIncludesEveryFileThatFits) {
  files.add("scenes/test.yaml", kScene);
  // With no value for n, level1 and level2 both go in at each include: two poses and two levels on
  // top of Hud, Poses and Levels make 7. levels/notes.txt.yaml does not fit the pattern and adds
  // nothing.
  auto plan = loader.prepare("scenes/test.yaml", errors);
  ASSERT_TRUE(plan) << scene::formatErrors(errors);
  // Hud, Poses, Pose1, Pose2, Levels, Level1, Level2.
  EXPECT_EQ(plan->objectCount(), 7u);
}

TEST_F(IncludeParameters, ProblemsNameTheFileLineAndWhatWasExpected) {
  struct Case {
    const char* scene;
    scene::Parameters params;
    const char* error;
  };
  const Case cases[] = {
      {kScene, {}, "scenes/test.yaml:5: /Poses: include: expected a value for the include parameter {n}, found none"},
      {kScene, {{"n", "3"}}, "scenes/test.yaml:5: /Poses: include: expected an existing file data/levels/level3.yaml"},
      {"objects:\n  - include: levels/level{n.yaml\n", {{"n", "1"}},
       "scenes/test.yaml:2: include: expected at most one {parameter} in the file name of the path"},
      {"objects:\n  - include: levels/level{n}.yaml#finish\n", {{"n", "1"}},
       "scenes/test.yaml:2: include: expected a list of objects named finish at the top of levels/level1.yaml"},
      {"objects:\n  - include: levels/level1.yaml#\n", {},
       "scenes/test.yaml:2: include: expected path.yaml or path.yaml#list"},
      {"objects:\n  - include: other/x{n}.yaml\n", {{"n", "1"}},
       "scenes/test.yaml:2: include: expected an existing file data/other/x1.yaml"},
      {"stats: 3\nobjects: []\n", {}, "scenes/test.yaml:1: stats: expected n"},
      {"mood: calm\nobjects: []\n", {},
       "scenes/test.yaml:1: mood: expected objects, another list of objects or a known block at the top of the file"},
      {kScene, {{"n", "9"}}, "levels/level9.yaml: level 9 is refused"},
  };
  // Level 9 has to exist, or the load would fail on the missing file and not on the build step's
  // refusal.
  files.add("levels/level9.yaml", levelFile(9));
  for (const Case& c : cases) {
    auto scene = loadWith(c.scene, c.params);
    EXPECT_FALSE(scene) << c.error;
    const std::string all = scene::formatErrors(errors);
    EXPECT_NE(all.find(c.error), std::string::npos) << "expected " << c.error << "\nfound " << all;
  }
}

// Files that replace one another: each lays a root of the same name, which the scene refers to.
const bool placeRegistered = [] {
  // Alternatives marks the files for place as replacing one another. n is not registered here, and
  // its files are read together.
  scene::registerParameter("place", [] { return std::string("a"); }, scene::ParameterFiles::Alternatives);
  return true;
}();

TEST_F(IncludeParameters, ACheckReadsTheSceneOnceWithEachAlternativeFileAndReportsEachProblemOnce) {
  const std::string head = "objects:\n  - name: Hud\n    components:\n      - Sample: {target: /Ground}\n";
  const std::string broken = "  - name: Broken\n    transform: {position: [1, 2]}\n";
  const std::string tail = "  - include: places/{place}.yaml\n  - name: Levels\n    children:\n"
                           "      - include: levels/level{n}.yaml\n";
  files.add("scenes/test.yaml", head + broken + tail);
  files.add("places/a.yaml", "objects:\n  - name: Ground\n");
  files.add("places/b.yaml", "objects:\n  - name: Ground\n    active: maybe\n");
  files.add("places/c.yaml", "objects:\n  - name: Ground\n");
  EXPECT_FALSE(loader.check("scenes/test.yaml", errors));
  std::string all = scene::formatErrors(errors);
  EXPECT_EQ(all.find("ambiguous"), std::string::npos) << "the alternatives never meet: " << all;
  EXPECT_NE(all.find("places/b.yaml:3: /Ground: active: expected true or false"), std::string::npos) << all;
  const std::string where = "scenes/test.yaml:6: /Broken: transform.position";
  ASSERT_NE(all.find(where), std::string::npos) << all;
  // The second search starts one character past the first hit, so another hit would mean a
  // repeated report.
  EXPECT_EQ(all.find(where, all.find(where) + 1), std::string::npos) << "found by every pass, reported once: " << all;
  EXPECT_EQ(errors.size(), 2u) << all;

  files.add("scenes/test.yaml", head + tail);
  files.add("places/b.yaml", "objects:\n  - name: Ground\n");
  errors.clear();
  EXPECT_TRUE(loader.check("scenes/test.yaml", errors)) << scene::formatErrors(errors);
  // The level files, which fit together, are all read beside each alternative.
  files.add("levels/level2.yaml", "objects:\n  - name: Level2\n    static: often\n");
  EXPECT_FALSE(loader.check("scenes/test.yaml", errors));
  all = scene::formatErrors(errors);
  EXPECT_NE(all.find("levels/level2.yaml:3: /Levels/Level2: static: expected true or false"), std::string::npos) << all;
}

TEST_F(IncludeParameters, ACheckWithNoFileThatFitsSaysSo) {
  files.add("scenes/test.yaml", "objects:\n  - include: missions/m{n}.yaml\n");
  // A pattern that fits nothing is an error, not an include of nothing, so a mistyped folder is
  // noticed.
  EXPECT_FALSE(loader.prepare("scenes/test.yaml", errors));
  EXPECT_NE(scene::formatErrors(errors).find("scenes/test.yaml:2: include: expected files that fit \"missions/m{n}.yaml\", found none"),
            std::string::npos)
      << scene::formatErrors(errors);
}

}  // namespace
}  // namespace mf::test
