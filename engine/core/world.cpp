#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

namespace mf {

World::World(WorldOptions options) : options_(std::move(options)), random_(options_.seed) {
  scene_ = std::make_unique<Scene>(*this, options_.sceneName);
  scene_->activate();
}

World::~World() {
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
  for (auto& s : systems_) s->sceneUnloading(*scene_);
  scene_->unload();
  scene_ = std::move(next);
  scene_->activate();
  for (auto& s : systems_) s->sceneActivated(*scene_);
}

void World::replaceSceneAtEndOfFrame(std::unique_ptr<Scene> next) { pendingScene_ = std::move(next); }

void World::fixedSteps() {
  const double step = time_.fixedDeltaTime;
  if (step <= 0 || time_.timeScale == 0.0f) return;
  fixedAccumulator_ += time_.deltaTime;
  // Tolerance keeps a frame of exactly one step from missing it through rounding.
  const double eps = 1e-7;
  int budget = std::max(1, static_cast<int>(std::ceil(time_.maximumDeltaTime / step)));
  const float frameDelta = time_.deltaTime;
  while (fixedAccumulator_ + eps >= step && budget-- > 0) {
    fixedAccumulator_ -= step;
    time_.inFixedStep = true;
    time_.deltaTime = static_cast<float>(step);
    time_.fixedTime += step;
    scene_->runFixedUpdate();
    for (auto& s : systems_) s->physicsStep(*this, static_cast<float>(step));
    time_.inFixedStep = false;
  }
  if (budget < 0) fixedAccumulator_ = 0;  // a stall: drop the backlog rather than spiral
  time_.deltaTime = frameDelta;
}

void World::frame(float dt) {
  dt = std::max(0.0f, dt);
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * std::max(0.0f, time_.timeScale);
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  Scene& scene = *scene_;
  scene.beginFrame();
  for (auto& s : systems_) s->input(*this);                      // 1
  fixedSteps();                                                   // 2
  scene.runStarts();                                              // 3
  scene.runUpdate();
  scene.runDelayedCalls();                                        // 4
  scene.runRoutines();
  for (auto& s : systems_) s->animate(*this, time_.deltaTime);   // 5
  scene.runLateUpdate();
  if (!options_.headless) {                                       // 6
    scene.runGui();
    for (auto& s : systems_) s->render(*this);
  }
  scene.endOfFrame();                                             // 7
  for (auto& s : systems_) s->endOfFrame(*this);
  if (pendingScene_) setScene(std::move(pendingScene_));
}

}  // namespace mf
