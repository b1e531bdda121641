#pragma once
// Graphics quality: how many pixels the 3D view costs. The settings store a level under
// "quality_check"; LOW, MEDIUM and HIGH are fixed steps of the ladder below, and AUTO (nothing
// stored, or a value that names no level) climbs and descends it from the measured frame time so
// that a small machine stays smooth and a large one looks its best.
#include <optional>
#include <vector>

#include "engine/render/gl_renderer.h"

namespace mf::render {

// The steps, cheapest first.
inline constexpr RenderOptions kQualitySteps[] = {
    {.renderScale = 0.5f, .shadowMapSize = 512},    // LOW
    {.renderScale = 0.625f, .shadowMapSize = 1024},
    {.renderScale = 0.75f, .shadowMapSize = 1024},  // MEDIUM
    {.renderScale = 1.0f, .shadowMapSize = 1024},   // where AUTO starts
    {.renderScale = 1.0f, .shadowMapSize = 2048},   // HIGH
};
inline constexpr int kQualityStepCount = 5;

// The fixed step of a stored level, or nothing for AUTO: 0 and 1 are LOW, 2 MEDIUM, 3 HIGH.
std::optional<int> fixedQualityStep(std::optional<int> stored);

class AutoQuality {
public:
  static constexpr int kStart = 3;
  static constexpr int kWindow = 30;  // frames per judgement
  // After this many frames, a median over kFarOver times the budget steps down at once.
  static constexpr int kShortWindow = 8;
  static constexpr double kFarOver = 2.0;

  // The step for the next frame, after a frame of `seconds` from start to start.
  int frame(double seconds);
  int step() const { return step_; }
  // Goes back to the starting step and forgets what it measured.
  void reset();

  // A frame slower than the budget on the median steps down; faster than `kFastEnough` times it,
  // up. The default keeps a desktop near its display's rate; a phone is given 1/30 s, so that it
  // keeps the best step that holds 30 fps rather than dropping to the lowest one for 55.
  static constexpr double kBudget = 1.0 / 55.0;
  static constexpr double kFastEnough = 0.55;
  void setBudget(double seconds) { budget_ = seconds; }
  double budget() const { return budget_; }

private:
  double budget_ = kBudget;
  int step_ = kStart;
  int ceiling_ = kQualityStepCount;  // the lowest step found too slow
  std::vector<double> window_;
};

}  // namespace mf::render
