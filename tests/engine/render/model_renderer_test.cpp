/*
 * Checks the tree of part objects that a model file puts under a scene object. The parts come by
 * one of two routes: activating an object made in code, or loading a scene, where they exist
 * before the scene goes live. Either way they hang under a single child named after the model
 * file, and waking an object that has them adds no more. The tests of looks stop at the loader and
 * compare its error text word for word.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/data_path.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/render/model_renderer.h"
#include "engine/scene/scene_loader.h"

namespace mf::render {
namespace {

TEST(ModelRenderer, BuildsTheNamedPartsOnceAndCopiesKeepTheirs) {
  World world;
  Scene& s = world.scene();
  SceneObject& crate = s.createObject("Crate");
  // The object is off while the component is added and its model set, because activation is what
  // starts the build.
  crate.setActive(false);
  auto& mr = crate.addComponent<ModelRenderer>();
  mr.model = Asset<ModelAsset>("models/crate.yaml");
  EXPECT_EQ(mr.partsRoot(), nullptr) << "nothing is built before the object is active";
  crate.setActive(true);
  ASSERT_NE(mr.partsRoot(), nullptr);
  SceneObject* lid = crate.findChild("crate/body/lid");
  ASSERT_NE(lid, nullptr) << "parts nest as the model says";
  EXPECT_NE(lid->getComponent<MeshRenderer>(), nullptr);

  // The crate has its parts by now, so the copy receives them as children; building again on the
  // copy would make the count 2.
  SceneObject& copy = s.instantiate(crate);
  EXPECT_EQ(copy.transform().childCount(), 1) << "a copy keeps the copied parts and builds no second set";
}

// Parts are made while a scene is built from its file (on the loader thread for a background
// load), so the swap to it has no model to read or parts to make, even under inactive objects.
TEST(ModelRenderer, ALoadedSceneHasItsPartsBeforeItIsLive) {
  World world;
  scene::MemorySource files;
  files.add("scenes/s.yaml", "objects:\n  - name: Crate\n    active: false\n"
                             "    components: [{ModelRenderer: {model: models/crate.yaml}}]\n");
  AssetRegistry assets;
  // Only the path is registered here: unlike the tests that scan, this one puts no text for the
  // model in files.
  assets.add<ModelAsset>("models/crate.yaml");
  scene::SceneLoader loader(world, files, assets);
  scene::LoadErrors errors;
  auto loaded = loader.load("scenes/s.yaml", "s", errors);
  ASSERT_TRUE(loaded) << scene::formatErrors(errors);
  SceneObject* crate = loaded->findByPath("/Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_NE(crate->findChild("crate/body/lid"), nullptr);
  world.setScene(std::move(loaded));
  // The world has taken over the loaded scene, so the crate is looked up again through it.
  crate = world.scene().findByPath("/Crate");
  crate->setActive(true);
  EXPECT_EQ(crate->transform().childCount(), 1) << "awake builds no second set";
}

// Both paths end in crate.yaml, so a lookup by file name alone would mix them up. The parts tell
// them apart: plank is in the props model, body/lid in the one above it.
TEST(ModelRenderer, AModelInASubfolderIsThatFileAndNotTheModelOfTheSameNameAboveIt) {
  scene::MemorySource files;
  files.add("models/props/crate.yaml", "parts:\n  - {name: plank}\n");
  AssetRegistry assets;
  scene::LoadErrors errors;
  assets.scan(files, errors);
  ASSERT_TRUE(errors.empty()) << scene::formatErrors(errors);
  // This must come before the object is activated, since that is when the model is looked up.
  ModelLibrary::shared().adopt(assets, dataDir());

  World world;
  SceneObject& crate = world.scene().createObject("Crate");
  crate.setActive(false);
  crate.addComponent<ModelRenderer>().model = Asset<ModelAsset>("models/props/crate.yaml");
  crate.setActive(true);
  EXPECT_NE(crate.findChild("crate/plank"), nullptr);
  EXPECT_EQ(crate.findChild("crate/body/lid"), nullptr) << "models/crate.yaml was shown instead";
}

TEST(ModelRenderer, ALookMustBeOneOfItsModels) {
  const struct {
    const char* fields;
    const char* error;  // empty: the scene loads
  } cases[] = {
      {"{model: models/lamp.yaml, look: warm}", ""},
      {"{model: models/lamp.yaml}", ""},
      {"{model: models/lamp.yaml, look: cold}",
       "scenes/s.yaml:3: /Lamp: ModelRenderer.look: expected one of dim warm (the looks of models/lamp.yaml), found \"cold\""},
      {"{model: models/post.yaml, look: warm}",
       "scenes/s.yaml:3: /Lamp: ModelRenderer.look: expected no look (models/post.yaml has none), found \"warm\""},
  };
  for (const auto& c : cases) {
    World world;
    scene::MemorySource files;
    files.add("models/lamp.yaml", "parts:\n  - {name: bulb}\nlooks:\n  warm: {bulb: \"#ffcc88\"}\n  dim: {}\n");
    files.add("models/post.yaml", "parts:\n  - {name: pole}\n");
    files.add("scenes/s.yaml", std::string("objects:\n  - name: Lamp\n    components: [{ModelRenderer: ") + c.fields + "}]\n");
    AssetRegistry assets;
    scene::LoadErrors errors;
    assets.scan(files, errors);
    // The scan and the load share errors, so it must be empty here for the single error below to
    // be the load's.
    ASSERT_TRUE(errors.empty()) << scene::formatErrors(errors);
    scene::SceneLoader loader(world, files, assets);
    const bool loaded = loader.load("scenes/s.yaml", "s", errors) != nullptr;
    EXPECT_EQ(loaded, std::string(c.error).empty()) << c.fields;
    if (*c.error) {
      ASSERT_EQ(errors.size(), 1u) << scene::formatErrors(errors);
      EXPECT_EQ(errors[0].format(), c.error);
    }
  }
}

TEST(ModelRenderer, ALookSetOnAnInstanceIsCheckedAtTheOverride) {
  World world;
  scene::MemorySource files;
  files.add("models/lamp.yaml", "parts:\n  - {name: bulb}\nlooks:\n  warm: {bulb: \"#ffcc88\"}\n");
  files.add("templates/lamp.yaml", "objects:\n  - name: Lamp\n    components: [{ModelRenderer: {model: models/lamp.yaml}}]\n");
  files.add("scenes/s.yaml", "objects:\n  - instance: templates/lamp.yaml\n    name: Lamp\n"
                             "    set: {\"#ModelRenderer.look\": cold}\n");
  AssetRegistry assets;
  scene::LoadErrors errors;
  assets.scan(files, errors);
  scene::SceneLoader loader(world, files, assets);
  EXPECT_FALSE(loader.load("scenes/s.yaml", "s", errors));
  ASSERT_EQ(errors.size(), 1u) << scene::formatErrors(errors);
  EXPECT_EQ(errors[0].format(),
            "scenes/s.yaml:4: /Lamp: ModelRenderer.look: expected one of warm (the looks of models/lamp.yaml), found \"cold\"");
}

// The capture is in place before activation, when the failed lookup is logged with the object's
// path and the model's.
TEST(ModelRenderer, AMissingModelIsLoggedAndBuildsNothing) {
  World world;
  log::Capture capture;
  SceneObject& o = world.scene().createObject("Thing");
  o.setActive(false);
  o.addComponent<ModelRenderer>().model = Asset<ModelAsset>("models/no_such_model.yaml");
  o.setActive(true);
  EXPECT_EQ(o.transform().childCount(), 0);
  EXPECT_TRUE(capture.contains("/Thing: model models/no_such_model.yaml"));
}

}  // namespace
}  // namespace mf::render
