// Per-frame cost of the engine services at mission-sized counts: tweens, animators, particles,
// path followers and sound voices, each measured as one World::frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recipe.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/spline/spline_follower.h"
#include "engine/kits/tween/tween.h"
#include "engine/platform/data_path.h"

namespace mf {
namespace {

// A data folder with one looping three-part clip and a controller for it.
struct BenchData {
  std::filesystem::path dir;
  // The folder is filled in an order that matters: mkdtemp makes a new folder and writes its name
  // over the X's, so the template has to be a writable array, and the subfolders must exist before
  // the streams open, since an ofstream creates files but not folders. Each stream is a temporary
  // that closes at the end of its statement, so the files are complete when setDataDir points the
  // engine at them.
  BenchData() {
    char tmpl[] = "/tmp/mf-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::create_directories(dir / "animations");
    std::filesystem::create_directories(dir / "sounds");
    // Keys sit at 0, 0.3 and 0.6 s, and the last equals the first, so the loop closes without a
    // jump.
    std::ofstream(dir / "animations/run.yaml")
        << "length: 0.6\nloop: true\ntracks:\n"
           "  - {part: L, rotation: [[0, 30, 0, 0], [0.3, -30, 0, 0], [0.6, 30, 0, 0]]}\n"
           "  - {part: R, rotation: [[0, -30, 0, 0], [0.3, 30, 0, 0], [0.6, -30, 0, 0]]}\n"
           "  - {position: [[0, 0, 0, 0], [0.3, 0, 0.1, 0], [0.6, 0, 0, 0]]}\n"
           "events:\n  - {time: 0.3, function: step}\n";
    std::ofstream(dir / "animations/c.yaml") << "states:\n  - {name: run, clip: animations/run.yaml}\n";
    std::ofstream(dir / "sounds/loop.yaml") << "length: 1\nlayers:\n  - {wave: sine, freq: 220}\n";
    platform::setDataDir(dir.string());
  }
  ~BenchData() { std::filesystem::remove_all(dir); }
};
// Built on the first call and kept until the program exits, when its destructor removes the
// folder. The animator and voice benchmarks share it, and each calls it before making its world,
// because their controller and clip paths are relative to this folder.
BenchData& data() {
  static BenchData d;
  return d;
}

void BM_Tweens(benchmark::State& state) {
  World world;
  tween::install(world);
  std::vector<SceneObject*> objects;
  for (int i = 0; i < state.range(0); ++i) objects.push_back(&world.scene().createObject("panel"));
  float target = 1;
  for (auto _ : state) {
    // Starting the tweens is kept out of the timing, so that only the frame is measured.
    state.PauseTiming();
    // The sign flips each time, giving goals of -1, 1, -1 and so on, so every new tween has a
    // distance to cover. One frame of 1/60 s is only 1/600 of its 10 s.
    target = -target;
    for (SceneObject* o : objects)
      Tween::moveTo(*o, {{"x", target}, {"time", 10.0f}, {"islocal", true}, {"easetype", "easeOutElastic"}});
    state.ResumeTiming();
    world.frame(1.0f / 60);
  }
}
BENCHMARK(BM_Tweens)->Arg(50)->Arg(500);

void BM_Animators(benchmark::State& state) {
  data();
  World world;
  anim::install(world);
  for (int i = 0; i < state.range(0); ++i) {
    SceneObject& o = world.scene().createObject("enemy");
    // The children carry the names that the clip's tracks give as their part, so these must change
    // together with run.yaml.
    world.scene().createObject("L", &o);
    world.scene().createObject("R", &o);
    o.addComponent<Animator>().controller = "animations/c.yaml";
  }
  for (auto _ : state) world.frame(1.0f / 60);
}
BENCHMARK(BM_Animators)->Arg(40)->Arg(400);

void BM_Particles(benchmark::State& state) {
  World world;
  anim::install(world);
  // Ten effects at a steady state of `range` particles in all.
  for (int i = 0; i < 10; ++i) {
    auto& fx = world.scene().createObject("fx").addComponent<ParticleSystem>();
    fx.lifetime = 1;
    // Rate times lifetime gives the live count: for 1000, each effect emits 100 a second that live
    // 1 s, so ten effects hold about 1000. The cap of 100000 is far above the 1000 per effect of
    // the larger run.
    fx.emissionRate = static_cast<float>(state.range(0)) / 10;
    fx.maxParticles = 100000;
  }
  // Two seconds, twice the lifetime, so that particles die as fast as they are born before timing
  // starts.
  for (int i = 0; i < 120; ++i) world.frame(1.0f / 60);
  for (auto _ : state) world.frame(1.0f / 60);
}
BENCHMARK(BM_Particles)->Arg(1000)->Arg(10000);

void BM_SplineFollowers(benchmark::State& state) {
  World world;
  for (int i = 0; i < state.range(0); ++i) {
    auto& f = world.scene().createObject("car").addComponent<SplineFollower>();
    f.points = {{0, 0, 0}, {50, 0, 0}, {50, 0, 50}, {0, 0, 50}, {-20, 0, 20}};
    // Speeds run from 10 to 16, so the cars spread out along their common path.
    f.speed = 10.0f + static_cast<float>(i % 7);
  }
  // One untimed frame keeps first-frame work out of the figure.
  world.frame(1.0f / 60);
  for (auto _ : state) world.frame(1.0f / 60);
}
BENCHMARK(BM_SplineFollowers)->Arg(30)->Arg(300);

void BM_Voices(benchmark::State& state) {
  data();
  World world;
  audio::install(world);
  for (int i = 0; i < state.range(0); ++i) {
    SceneObject& o = world.scene().createObject("horn");
    auto& s = o.addComponent<AudioSource>();
    s.spatial = true;
    // The clip lasts 1 s, or 60 frames, so voices that did not loop would run out during the
    // measurement.
    s.loop = true;
    s.clip = "sounds/loop.yaml";
    s.play();
  }
  for (auto _ : state) world.frame(1.0f / 60);
}
BENCHMARK(BM_Voices)->Arg(32)->Arg(256);

// Making a music loop from its recipe: eight seconds of three note sequences, as the missions'
// loops are, and one swept noise. A scene's clips are made while it loads, so this is load time.
void BM_SynthesiseRecipe(benchmark::State& state) {
  const char* recipe =
      "length: 8.0\nrate: 22050\nlayers:\n"
      "  - {wave: sine, freq: [220, 196, 175, 196], step: 2.0, volume: 0.22, attack: 0.4, decay: 0.5, sustain: 0.6, release: 0.5}\n"
      "  - {wave: triangle, freq: [330, 294, 262, 294], step: 2.0, volume: 0.12, attack: 0.6, decay: 0.5, sustain: 0.5, release: 0.5}\n"
      "  - {wave: sine, freq: [659, 0, 587, 0, 523, 0, 587, 0], step: 1.0, volume: 0.05, attack: 0.1, decay: 0.6, sustain: 0, release: 0}\n"
      "  - {wave: noise, to: 800, volume: 0.1, lowpass: 1200}\n";
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(audio::synthesiseRecipeText(recipe, "music", error));
  // Items are samples: 8 s at 22050 a second is 176400 per recipe. Both numbers repeat the
  // recipe's length and rate and must follow them.
  state.SetItemsProcessed(state.iterations() * 8 * 22050);
}
BENCHMARK(BM_SynthesiseRecipe)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mf
