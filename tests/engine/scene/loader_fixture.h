#pragma once
// A world with in-memory data files and a small asset registry, for the loader's tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "sample_components.h"

namespace mf::test {

class LoaderTest : public ::testing::Test {
protected:
  LoaderTest() {
    assets.add<ModelAsset>("models/crate.yaml");
    assets.add<SpriteAsset>("sprites/icon.png");
  }

  // Loads `text` as scenes/test.yaml; null with `errors` filled when it has problems.
  std::unique_ptr<Scene> load(const std::string& text) {
    files.add("scenes/test.yaml", text);
    errors.clear();
    return loader.load("scenes/test.yaml", "test", errors);
  }

  // Loads and makes the scene current, failing the test on any error.
  Scene& loadLive(const std::string& text) {
    auto scene = load(text);
    EXPECT_TRUE(scene) << scene::formatErrors(errors);
    if (scene) world.setScene(std::move(scene));
    return world.scene();
  }

  template <typename T>
  T& component(Scene& scene, std::string_view path) {
    SceneObject* o = scene.findByPath(path);
    EXPECT_TRUE(o) << path;
    T* c = o ? o->getComponent<T>() : nullptr;
    EXPECT_TRUE(c) << path << " has no " << T::staticType().name;
    return *c;
  }

  World world;
  scene::MemorySource files;
  AssetRegistry assets;
  scene::SceneLoader loader{world, files, assets};
  scene::LoadErrors errors;
};

}  // namespace mf::test
