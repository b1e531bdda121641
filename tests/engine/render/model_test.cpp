// Model files: every shipped model loads, bad files are reported by file, line and field, and a
// spawned model is a tree of objects named after its parts.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/data_path.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/scene/asset_registry.h"

namespace mf::render {
namespace {

// The table is a lower bound, not an inventory: a part or look listed here must exist, while extra
// ones in a model pass unnoticed. Renaming a listed part in a model file fails this test.
TEST(ModelFiles, EveryShippedModelLoadsWithItsAnimatedParts) {
  ModelLibrary library(dataDir());
  struct Expect {
    const char* model;
    std::vector<const char*> parts;
    std::vector<const char*> looks;
  };
  const std::vector<Expect> expected = {
      {"robot", {"torso", "head", "arm_l", "arm_r", "leg_l", "leg_r"}, {}},
      {"tiger", {"body", "head", "tail", "leg_fl", "leg_br"}, {"orange", "snow", "shadow"}},
      {"car", {"chassis", "wheel_fl", "wheel_rr", "steer_fl", "nitro"}, {}},
      {"flying_car", {"chassis", "wing_l", "wing_r", "jet_l"}, {}},
      {"truck", {"cab", "cargo", "wheel_fl"}, {}},
      {"enemy_drone", {"core", "rotor_l", "gun"}, {}},
      {"enemy_tank", {"turret", "barrel"}, {}},
      {"traffic_car", {"body", "wheel_fl"}, {"blue", "yellow"}},
      {"building", {"block", "roof"}, {"brick"}},
      {"road", {"asphalt"}, {}},
      {"ramp", {"slope"}, {}},
      {"tree", {"trunk", "crown"}, {"autumn"}},
  };
  int files = 0;
  // Each entry directly in the folder is expected to parse as a model, so a stray file of another
  // kind there counts against the test.
  for (const auto& entry : std::filesystem::directory_iterator(ModelLibrary::defaultModelsDir())) {
    std::string error;
    EXPECT_TRUE(loadModelFile(entry.path().string(), error)) << error;
    ++files;
  }
  // At least, not exactly: models can be added without a row in the table, but a folder with fewer
  // than its 12 entries fails even if each file left loads.
  EXPECT_GE(files, static_cast<int>(expected.size()));
  for (const Expect& e : expected) {
    std::string error;
    const ModelDesc* m = library.find("models/" + std::string(e.model) + ".yaml", error);
    // This stops the test, since the checks below dereference the model.
    ASSERT_NE(m, nullptr) << error;
    // findPart gives an index into the parts, and 0 is a valid one: the first part listed. Only a
    // negative result means the part is absent.
    for (const char* p : e.parts) EXPECT_GE(m->findPart(p), 0) << e.model << " has no part " << p;
    for (const char* l : e.looks) EXPECT_TRUE(m->looks.count(l)) << e.model << " has no look " << l;
  }
}

TEST(ModelFiles, BadInputNamesTheFileLineAndField) {
  struct Case {
    const char* text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"parts:\n  - {name: a, shape: blob}\n", "m.yaml:2: a: shape: expected one of box sphere"},
      {"parts:\n  - {name: a}\n  - {name: a}\n", "m.yaml:3: a: name: expected a unique part name, found it twice"},
      {"parts:\n  - {name: a, parent: b}\n  - {name: b}\n", "m.yaml:2: a: parent: expected the name of a part listed above"},
      {"parts:\n  - {name: a, size: [1, 2]}\n", "m.yaml:2: a: size: expected a list of three numbers [x, y, z], found [1, 2]"},
      {"parts:\n  - {name: a, size: [1, -2, 1]}\n", "m.yaml:2: a: size: expected sizes of 0 or more"},
      {"parts:\n  - {name: a, position: [1, nan, 1]}\n", "m.yaml:2: a: position: expected a list of three numbers"},
      {"parts:\n  - {name: a, color: \"#12345\"}\n", "m.yaml:2: a: color: expected a colour"},
      {"parts:\n  - {name: a, color: [1, 2, 0]}\n", "m.yaml:2: a: color: expected colour channels in 0..1"},
      {"parts:\n  - {name: a, colour: \"#123456\"}\n", "m.yaml:2: a: colour: expected one of name parent shape"},
      {"parts:\n  - {name: a}\nlooks:\n  snow: {b: \"#ffffff\"}\n", "m.yaml:4: b: looks.snow: expected the name of a part"},
      {"parts: []\n", "m.yaml:1: parts: expected a list of parts, found []"},
      {"parts:\n  - {name: a\n", "m.yaml:"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseModel("m.yaml", c.text, error)) << c.text;
    // A substring match, so a message may go on after the text given, as the list of shapes does.
    EXPECT_NE(error.find(c.message), std::string::npos) << "for:\n" << c.text << "got: " << error;
  }
}

// A chain of parts, each the child of the one before, up to the limit and one beyond it.
TEST(ModelFiles, AChainAtThePartLimitReadsAndOneMorePartIsRefused) {
  // chain(3) lists p0, p1 with parent p0 and p2 with parent p1. Each parent stands on the line
  // above its child, so the order rule is met and only the count can be at fault.
  auto chain = [](std::size_t n) {
    std::string text = "parts:\n  - {name: p0}\n";
    for (std::size_t i = 1; i < n; ++i)
      text += "  - {name: p" + std::to_string(i) + ", parent: p" + std::to_string(i - 1) + "}\n";
    return text;
  };
  std::string error;
  auto model = parseModel("m.yaml", chain(kMaxModelParts), error);
  ASSERT_TRUE(model) << error;
  ASSERT_EQ(model->parts.size(), kMaxModelParts);
  // Parents are held as indices: the last of 4096 parts is 4095, and its parent is 4094, the limit
  // less 2.
  EXPECT_EQ(model->parts.back().parent, static_cast<int>(kMaxModelParts) - 2);
  EXPECT_EQ(model->findPart("p4095"), 4095);
  EXPECT_FALSE(parseModel("m.yaml", chain(kMaxModelParts + 1), error));
  EXPECT_NE(error.find("m.yaml:2: parts: expected at most 4096 parts, found 4097"), std::string::npos) << error;
}

// The data check and the game read a model through the same reader, so they never disagree on
// whether a file is valid (they once did on both of the first two).
TEST(ModelFiles, TheDataCheckAndTheRendererAcceptTheSameFiles) {
  // The refused rows are a position written as plain text instead of a list, a shape name in the
  // wrong case, and a field the reader does not know (the field for dimensions is size).
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"parts:\n  - {name: a, position: 0 0.5 0}\n", false},
      {"parts:\n  - {name: a, shape: Box}\n", false},
      {"parts:\n  - {name: a, shape: box, position: [0, 0.5, 0]}\n", true},
      {"parts:\n  - {name: a, scale: [1, 1, 1]}\n", false},
      {"parts:\n  - {name: a, color: [1, 0.5, 0]}\nlooks:\n  dark: {a: \"#101010\"}\n", true},
  };
  for (const auto& c : cases) {
    // A new source and registry for each case keep one case's errors out of the next. Both readers
    // get the same path because it is part of the message compared below.
    scene::MemorySource files;
    files.add("models/m.yaml", c.text);
    AssetRegistry registry;
    scene::LoadErrors errors;
    registry.scan(files, errors);
    std::string error;
    EXPECT_EQ(errors.empty(), c.valid) << c.text << scene::formatErrors(errors);
    EXPECT_EQ(parseModel("models/m.yaml", c.text, error).has_value(), c.valid) << c.text << error;
    // The scan collects a list of errors and parseModel reports one, so the first must match word
    // for word. The guard is needed because front() on an empty list is undefined.
    if (!errors.empty()) {
      EXPECT_EQ(error, errors.front().format());
    }
  }
}

TEST(ModelFiles, NamesThatLeaveTheFolderAreRefused) {
  ModelLibrary library(dataDir());
  for (const char* path : {"models/../../CMakeLists.yaml", "/etc/passwd", "robot", "robot.yaml", "", "models/a b.yaml",
                           "scenes/gameplay_KT.yaml", "models/robot.txt", "models//robot.yaml"}) {
    std::string error;
    EXPECT_EQ(library.find(path, error), nullptr) << path;
    // The wording matters: "bad model path" shows the name itself was refused, where a null result
    // alone could also come from a file that failed to open.
    EXPECT_NE(error.find("bad model path"), std::string::npos) << error;
  }
  std::string error;
  // A well-formed name passes the path check and fails only at reading, so it gets the other
  // message.
  EXPECT_EQ(library.find("models/no_such_model.yaml", error), nullptr);
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST(SpawnModel, BuildsNamedNestedPartsWhoseSizeDoesNotReachTheirChildren) {
  std::string error;
  auto model = parseModel("m.yaml", R"(
name: walker
parts:
  - {name: body, shape: box, position: [0, 1, 0], size: [4, 4, 4], color: "#ff0000"}
  - {name: arm, parent: body, shape: none, position: [1, 0, 0]}
  - {name: hand, parent: arm, shape: sphere, position: [0, -1, 0], offset: [0, -0.5, 0], color: [0, 0, 1]}
looks:
  green: {body: "#00ff00"}
)", error);
  ASSERT_TRUE(model) << error;
  World world;
  SceneObject& root = spawnModel(world.scene(), *model, "green");
  // The root takes its name from the text's name field, not from "m.yaml".
  EXPECT_EQ(root.name(), "walker");
  SceneObject* hand = root.findChild("body/arm/hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(root.findChild("body/arm")->getComponent<MeshRenderer>(), nullptr);  // a bare pivot
  // The pivots add up: (0, 1, 0) + (1, 0, 0) + (0, -1, 0) = (1, 0, 0). If the body's size of 4
  // scaled its children, the hand would be at (4, -3, 0).
  Vec3 p = hand->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-5f);
  EXPECT_NEAR(p.y, 0, 1e-5f);
  // The shape sits at its offset from the pivot.
  Mat4 shape = hand->getComponent<MeshRenderer>()->worldMatrix();
  // Element 13 is the y of the matrix's translation: the pivot's 0 plus the offset's -0.5. The
  // offset moves the shape alone, which is why the hand's own position above does not include it.
  EXPECT_NEAR(shape.m[13], -0.5f, 1e-5f);
  // The look replaces the body's red with green. The hand is not named in the look and keeps its
  // own blue.
  EXPECT_EQ(root.findChild("body")->getComponent<MeshRenderer>()->color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(hand->getComponent<MeshRenderer>()->color, (Color{0, 0, 1, 1}));

  // Turning the arm swings the hand about the arm's pivot.
  root.findChild("body/arm")->transform().setLocalEulerAngles({0, 0, 90});
  // p is a copy from before the turn, so the position has to be read again.
  p = hand->transform().position();
  // The arm's pivot is at (1, 1, 0) and the hand hangs 1 below it. A quarter turn about z brings
  // the hand level with the pivot, at y = 1, and 1 to the side. The absolute value accepts either
  // side, so the direction of rotation is not tested here.
  EXPECT_NEAR(p.y, 1, 1e-4f);
  EXPECT_NEAR(std::fabs(p.x - 1), 1, 1e-4f);
}

}  // namespace
}  // namespace mf::render
