// Scene loading: reading, checking and building a generated 10,000-object scene made of ten
// 1,000-object level layouts (goal: 100 ms), and copying one layout into the running scene
// (goal: 2 ms). The single-file case shows what the parallel reading of includes is worth.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/scene/model_file.h"
#include "engine/scene/scene_loader.h"
#include "tests/engine/scene/sample_components.h"

namespace mf {
namespace {

// One layout: a root with `groups` groups of ten props, each prop with a component whose fields
// hold numbers, an asset and references inside and outside the layout.
std::string layoutObjects(int index, int objects, const std::string& indent) {
  const int groups = objects / 10;
  std::string s;
  s += indent + "- name: Level" + std::to_string(index) + "\n";
  s += indent + "  active: false\n";
  s += indent + "  children:\n";
  for (int g = 0; g < groups; ++g) {
    s += indent + "    - name: Group" + std::to_string(g) + "\n";
    s += indent + "      transform: {position: [" + std::to_string(g) + ", 0, 0]}\n";
    s += indent + "      children:\n";
    for (int p = 0; p < 9; ++p)
      s += indent + "        - {name: Prop" + std::to_string(p) + ", tag: Enemy, transform: {position: [0, " +
           std::to_string(p) + ", 1]}, components: [{Sample: {count: " + std::to_string(p) +
           ", speed: 2.5, model: models/crate.yaml, target: /Player, peer: ../Prop0#Sample}}]}\n";
  }
  return s;
}

struct Generated {
  scene::MemorySource files;
  AssetRegistry assets;
  Generated(int layouts, int perLayout, bool split) {
    assets.add<ModelAsset>("models/crate.yaml");
    std::string root = "objects:\n  - name: Player\n  - name: Layouts\n    children:\n";
    for (int i = 0; i < layouts; ++i) {
      if (split) {
        const std::string path = "layouts/level_" + std::to_string(i) + ".yaml";
        files.add(path, "objects:\n" + layoutObjects(i, perLayout, "  "));
        root += "      - include: " + path + "\n";
      } else {
        root += layoutObjects(i, perLayout, "      ");
      }
    }
    files.add("scenes/generated.yaml", root);
  }
};

// Cold: every file is parsed. Warm: the files were loaded before and are unchanged, as when a
// mission is restarted, so only checking and building remain.
void loadBench(benchmark::State& state, bool split, bool warm) {
  const int total = static_cast<int>(state.range(0));
  Generated data(total / 1000, 1000, split);
  World world;
  scene::SceneLoader loader(world, data.files, data.assets);
  std::size_t objects = 0;
  if (warm) {
    scene::LoadErrors errors;
    loader.prepare("scenes/generated.yaml", errors);
  }
  for (auto _ : state) {
    scene::LoadErrors errors;
    auto scene = loader.load("scenes/generated.yaml", "generated", errors);
    if (!scene) {
      state.SkipWithError(scene::formatErrors(errors).c_str());
      break;
    }
    objects = scene->objectCount();
    state.PauseTiming();
    scene.reset();
    if (!warm) loader.clearCache();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}

void BM_LoadScene(benchmark::State& state) { loadBench(state, true, false); }
void BM_LoadSceneOneFile(benchmark::State& state) { loadBench(state, false, false); }
void BM_LoadSceneWarm(benchmark::State& state) { loadBench(state, true, true); }
BENCHMARK(BM_LoadScene)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadSceneOneFile)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadSceneWarm)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A chain model of N parts, each the child of the one before: the time per part stays flat as N
// grows when the reader is linear.
void BM_ParseModel(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::string text = "parts:\n  - {name: p0}\n";
  for (std::size_t i = 1; i < n; ++i) text += "  - {name: p" + std::to_string(i) + ", parent: p" + std::to_string(i - 1) + "}\n";
  for (auto _ : state) {
    ModelDesc model;
    scene::LoadErrors errors;
    if (!parseModel("models/chain.yaml", text, model, errors)) {
      state.SkipWithError(scene::formatErrors(errors).c_str());
      break;
    }
    benchmark::DoNotOptimize(model.parts.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}
BENCHMARK(BM_ParseModel)->Arg(256)->Arg(4096)->Unit(benchmark::kMicrosecond);

void BM_InstantiateLayout(benchmark::State& state) {
  Generated data(1, static_cast<int>(state.range(0)), true);
  World world;
  scene::SceneLoader loader(world, data.files, data.assets);
  scene::LoadErrors errors;
  world.setScene(loader.load("scenes/generated.yaml", "generated", errors));
  Scene& scene = world.scene();
  SceneObject* layout = scene.findByPath("/Layouts/Level0");
  if (!layout) {
    state.SkipWithError(scene::formatErrors(errors).c_str());
    return;
  }
  for (auto _ : state) {
    SceneObject& copy = scene.instantiate(*layout, Vec3(0, 0, 10), Quat());
    copy.setActive(true);
    state.PauseTiming();
    scene.destroy(copy);
    world.frame(0.016f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateLayout)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mf
