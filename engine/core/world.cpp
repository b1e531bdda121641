/*
 * Runs the game one frame at a time: it updates the clock, takes the scene and the systems through
 * their steps in a fixed order, then swaps in a pending scene. time_ is shared by all of them, and
 * fixedSteps changes its deltaTime for a while. A scene is live from construction on, so frame and
 * setScene use scene_ without a null test.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/frame_notes.h"

namespace mf {

World::World(WorldOptions options) : options_(std::move(options)), random_(options_.seed) {
  scene_ = std::make_unique<Scene>(*this, options_.sceneName);
  // Activated only once scene_ is set, so code it runs can reach the scene through the world. No
  // systems exist yet, so none hears sceneActivated for this first scene.
  scene_->activate();
}

World::~World() {
  // Scenes go before the systems, so the systems still exist while scene content is torn down.
  if (scene_) scene_->unload();
  pendingScene_.reset();
  scene_.reset();
  systems_.clear();
}

std::unique_ptr<Scene> World::makeScene(std::string name) { return std::make_unique<Scene>(*this, std::move(name)); }

System& World::addSystem(std::unique_ptr<System> system) {
  systems_.push_back(std::move(system));
  return *systems_.back();
}

void World::setScene(std::unique_ptr<Scene> next) {
  {
    frame_notes::Timed t("previous scene unloaded");
    // Systems are told first, while the old scene still has its content.
    for (auto& s : systems_) s->sceneUnloading(*scene_);
    scene_->unload();
    scene_ = std::move(next);
  }
  frame_notes::Timed t("awake and enable");
  scene_->activate();
  for (auto& s : systems_) s->sceneActivated(*scene_);
}

// A second request in the same frame replaces the first, and that scene is destroyed without being
// activated.
void World::replaceSceneAtEndOfFrame(std::unique_ptr<Scene> next) { pendingScene_ = std::move(next); }

void World::fixedSteps() {
  const double step = time_.fixedDeltaTime;
  if (step <= 0 || time_.timeScale == 0.0f) return;
  fixedAccumulator_ += time_.deltaTime;
  // Tolerance keeps a frame of exactly one step from missing it through rounding.
  const double eps = 1e-7;
  // With the defaults, (1/3) / 0.02 is about 16.7, so at most 17 steps run. The minimum of 1 lets
  // a step longer than the maximum frame still run.
  int budget = std::max(1, static_cast<int>(std::ceil(time_.maximumDeltaTime / step)));
  const float frameDelta = time_.deltaTime;
  int steps = 0;
  // The budget is touched only when a step is due, so it falls below 0 only if work remains after
  // the last allowed step. A 0.05 s frame runs two steps and carries 0.01 s over.
  while (fixedAccumulator_ + eps >= step && budget-- > 0) {
    fixedAccumulator_ -= step;
    time_.inFixedStep = true;
    time_.deltaTime = static_cast<float>(step);
    time_.fixedTime += step;
    scene_->runFixedUpdate();
    for (auto& s : systems_) s->physicsStep(*this, static_cast<float>(step));
    time_.inFixedStep = false;
    ++steps;
  }
  if (steps > 1 && frame_notes::recording()) frame_notes::add(std::to_string(steps) + " physics steps");
  if (budget < 0) fixedAccumulator_ = 0;  // a stall: drop the backlog rather than spiral
  // The loop set deltaTime to the step length; update and animation need the frame's own value
  // again.
  time_.deltaTime = frameDelta;
}

void World::frame(float dt) {
  dt = std::max(0.0f, dt);
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  // The cap applies before the scale: a 0.5 s frame at scale 2 gives about 0.667 s. The unscaled
  // clock above takes the full dt.
  time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * std::max(0.0f, time_.timeScale);
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  // This reference is used until the end of the frame, so code running inside a step must swap
  // scenes through replaceSceneAtEndOfFrame; setScene would destroy the scene in use.
  Scene& scene = *scene_;
  scene.beginFrame();
  // Each step is timed for the frame log only while it records; a step under 1 ms is not noted.
  using frame_notes::Timed;
  {
    Timed t("input");
    for (auto& s : systems_) s->input(*this);                    // 1
  }
  {
    Timed t("fixed steps");
    fixedSteps();                                                 // 2
  }
  {
    Timed t("starts");
    scene.runStarts();                                            // 3
  }
  {
    Timed t("updates");
    scene.runUpdate();
  }
  {
    Timed t("delayed calls and routines");
    scene.runDelayedCalls();                                      // 4
    scene.runRoutines();
  }
  {
    Timed t("animation and late updates");
    for (auto& s : systems_) s->animate(*this, time_.deltaTime); // 5
    scene.runLateUpdate();
  }
  if (!options_.headless) {                                       // 6
    Timed t("gui and render");
    scene.runGui();
    for (auto& s : systems_) s->render(*this);
  }
  {
    Timed t("end of frame");
    scene.endOfFrame();                                           // 7
    for (auto& s : systems_) s->endOfFrame(*this);
  }
  if (pendingScene_) {
    Timed t("scene swap", 0);
    if (frame_notes::recording()) frame_notes::add("scene " + pendingScene_->name() + " activated");
    // The move empties pendingScene_ before the new scene activates, so a swap requested during
    // activation is kept for the end of the next frame.
    setScene(std::move(pendingScene_));
  }
}

}  // namespace mf
