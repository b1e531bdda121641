// Fuzz target for the scene loader: the input is a scene file. It may include two fixed layout
// files, one of which includes the scene back, and instance two fixed templates, one nesting an
// instance and one including the scene back, so cycles, includes and instances are reached too, and
// two level files with named object lists for includes with a parameter ({n} is 1; a check takes
// both). A file that passes the checks is built and run for a frame.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static mf::World world;
  static mf::AssetRegistry assets = [] {
    mf::AssetRegistry a;
    a.add<mf::ModelAsset>("models/crate.yaml");
    a.add<mf::SpriteAsset>("sprites/icon.png");
    return a;
  }();
  static mf::log::Capture quiet;
  quiet.clear();

  mf::scene::MemorySource files;
  files.add("scenes/fuzz.yaml", std::string(reinterpret_cast<const char*>(data), size));
  files.add("layouts/back.yaml", "objects:\n  - name: Back\n    children:\n      - include: scenes/fuzz.yaml\n");
  files.add("layouts/prop.yaml", "objects:\n  - name: Prop\n    components: [{Marker: {id: 3}}]\n");
  files.add("templates/zone.yaml",
            "objects:\n  - name: Zone\n    components: [{Sample: {target: ./Bar, peer: /Zone/Bar#Sample}}]\n"
            "    children:\n      - name: Bar\n        components: [Sample, Marker]\n"
            "      - instance: templates/leaf.yaml\n        set: {\"#Marker.id\": 2}\n");
  files.add("templates/leaf.yaml", "objects:\n  - name: Leaf\n    components: [Marker]\n");
  files.add("templates/loop.yaml", "objects:\n  - name: Loop\n    children:\n      - include: scenes/fuzz.yaml\n");
  for (const char* n : {"1", "2"})
    files.add(std::string("levels/l") + n + ".yaml", std::string("start:\n  - name: Pose") + n +
                                                        "\nobjects:\n  - name: L" + n + "\n    children:\n      - include: layouts/prop.yaml\n");
  mf::scene::SceneLoader loader(world, files, assets);
  mf::scene::LoadErrors errors;
  (void)loader.prepare("scenes/fuzz.yaml", errors);  // as a check: every level file that fits
  errors.clear();
  auto scene = loader.load("scenes/fuzz.yaml", "fuzz", errors, {{"n", "1"}});
  for (const auto& e : errors) (void)e.format();
  if (scene) {
    world.setScene(std::move(scene));
    world.frame(0.016f);
  }
  return 0;
}
