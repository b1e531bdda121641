#pragma once
// The renderer's test scene: a street of the game's models (every kind, the tiger in all its
// looks), lit with shadows and fog, a minimap camera, particles, and a HUD with rich text, filled
// images, a slider and an immediate-mode label. The smoke test, the benchmark and
// `mechform --test-scene N` all show it.
#include <string>

namespace mf {
class World;
}

namespace mf::app {

// Loads the scene into the world's current scene with `models` models in all (at least the
// showcase row of 14 when the number is larger). False with `error` when a model file is bad.
bool buildTestScene(World& world, int models, std::string& error);

// Where the scene puts its HUD panel of text, in screen pixels at 1280x720 (for the smoke test).
struct TestSceneLayout {
  static constexpr int panelX = 20, panelY = 20, panelW = 460, panelH = 100;
};

}  // namespace mf::app
