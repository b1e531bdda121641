/*
 * Checks how asset files and the scene index are read, with in-memory files so that a test
 * controls the exact text and line numbers. A test fills the source, hands it with an error list
 * to scan or read, then compares the collected errors and looks up what was kept. Problems are
 * gathered rather than thrown, so one pass can report several. An entry with problems is left out,
 * while good entries stay findable.
 */
#include <gtest/gtest.h>

#include "engine/scene/asset_registry.h"
#include "engine/scene/scene_index.h"

namespace mf::test {
namespace {

TEST(AssetRegistry, ScansEachKindsFolderAndReadsModelsIntoNamedParts) {
  scene::MemorySource files;
  files.add("models/car.yaml", R"(parts:
  - {name: body, shape: box, size: [2, 0.5, 4], color: "#FF0000"}
  - {name: wheel, shape: cylinder, parent: body, position: [1, 0, 1.5], rotation: [0, 0, 90]}
)");
  files.add("sprites/coin.png", "");
  files.add("sounds/horn.wav", "");
  files.add("fonts/main.ttf", "");
  files.add("animations/door.yaml", "");
  files.add("templates/crate.yaml", "");
  files.add("sprites/notes.txt", "");
  AssetRegistry registry;
  scene::LoadErrors errors;
  // The six assets are one per folder; sprites/notes.txt is the seventh file and is passed over
  // for its extension. The empty files still count and raise no error.
  registry.scan(files, errors);
  EXPECT_TRUE(errors.empty()) << scene::formatErrors(errors);
  EXPECT_EQ(registry.size(), 6u) << "files of other extensions are not assets";
  const ModelAsset* car = registry.get(Asset<ModelAsset>("models/car.yaml"));
  ASSERT_TRUE(car);
  ASSERT_EQ(car->model.parts.size(), 2u);
  EXPECT_EQ(car->model.parts[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(car->model.parts[1].shape, PrimitiveShape::Cylinder);
  // A parent is stored as an index into parts: body comes first and is 0, so wheel is 1.
  EXPECT_EQ(car->model.parts[1].parent, 0);
  EXPECT_EQ(car->model.findPart("wheel"), 1);
  EXPECT_TRUE(registry.contains(AssetKind::AudioClip, "sounds/horn.wav"));
  EXPECT_FALSE(registry.contains(AssetKind::Sprite, "sounds/horn.wav")) << "a path is one kind only";
  EXPECT_FALSE(registry.get(Asset<SpriteAsset>("models/car.yaml")));

  // Backends attach their own data to an entry and find it again through the same handle.
  registry.getMutable(Asset<SpriteAsset>("sprites/coin.png"))->backend = std::make_shared<int>(42);
  // The backend pointer is type-erased, so the cast must name the very type that was stored, here
  // int.
  EXPECT_EQ(*static_cast<int*>(registry.get(Asset<SpriteAsset>("sprites/coin.png"))->backend.get()), 42);
}

TEST(AssetRegistry, ModelProblemsNameTheFileLinePartAndField) {
  scene::MemorySource files;
  files.add("models/bad.yaml", R"(parts:
  - {name: body, shape: cube}
  - {name: lid, shape: box, parent: hinge, colour: red}
  - {name: body, shape: plane}
)");
  AssetRegistry registry;
  scene::LoadErrors errors;
  registry.scan(files, errors);
  std::vector<std::string> got;
  for (const auto& e : errors) got.push_back(e.format());
  EXPECT_EQ(got, (std::vector<std::string>{
                     "models/bad.yaml:2: body: shape: expected one of box sphere cylinder capsule plane cone wedge bevel none, found \"cube\"",
                     "models/bad.yaml:3: lid: parent: expected the name of a part listed above, found \"hinge\"",
                     "models/bad.yaml:3: lid: colour: expected one of name parent shape position rotation size offset color "
                     "material, found \"colour\"",
                     "models/bad.yaml:4: body: name: expected a unique part name, found it twice",
                 }));
  EXPECT_FALSE(registry.contains(AssetKind::Model, "models/bad.yaml"));
}

TEST(SceneIndex, ReportsClashingNamesMissingFilesAndUnknownKeys) {
  scene::MemorySource files;
  files.add("scenes/a.yaml", "objects: []\n");
  files.add("scenes/index.yaml", R"(scenes:
  - {name: a, file: scenes/a.yaml, aliases: [home]}
  - {name: b, file: scenes/b.yaml}
  - {name: c, file: scenes/a.yaml, aliases: [home]}
  - {name: d, file: ../a.yaml, order: 3}
)");
  scene::SceneIndex index;
  scene::LoadErrors errors;
  // b names a file that was not added, c reuses the alias home, and d gives two errors, one for
  // leaving data/ and one for its unknown key. In a clash the first holder wins, so home still
  // leads to a.
  EXPECT_FALSE(index.read(files, errors));
  std::vector<std::string> got;
  for (const auto& e : errors) got.push_back(e.format());
  EXPECT_EQ(got, (std::vector<std::string>{
                     "scenes/index.yaml:3: b: file: expected an existing file data/scenes/b.yaml, found none",
                     "scenes/index.yaml:4: c: name: expected each scene name and alias once, found \"home\" again",
                     "scenes/index.yaml:5: d: file: expected a .yaml path under data/ with plain parts (like "
                     "layouts/level_01.yaml), found \"../a.yaml\"",
                     "scenes/index.yaml:5: d: order: expected one of name file aliases, found \"order\"",
                 }));
  ASSERT_TRUE(index.find("home"));
  EXPECT_EQ(index.find("home")->name, "a");
  EXPECT_FALSE(index.find("b")) << "entries with problems are left out";
}

TEST(SceneIndex, AnIndexWithNoScenesIsAnError) {
  // An empty list, a key with no value and a file of comments alone must each fail with one error
  // on scenes, so that an empty index cannot pass for a valid one.
  for (const char* text : {"scenes: []\n", "scenes:\n", "# nothing yet\n"}) {
    scene::MemorySource files;
    files.add("scenes/index.yaml", text);
    scene::SceneIndex index;
    scene::LoadErrors errors;
    EXPECT_FALSE(index.read(files, errors)) << text;
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_EQ(errors[0].field, "scenes") << text;
  }
}

}  // namespace
}  // namespace mf::test
