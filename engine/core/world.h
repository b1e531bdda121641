#pragma once
// World: the running game. It owns the current scene, the clock, the random source and the
// engine systems, and runs one frame at a time. A test may create as many as it likes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace mf {

// The size of the window's drawable area in pixels; headless runs use the reference 1280x720.
struct Screen {
  int width = 1280;
  int height = 720;
};

struct WorldOptions {
  bool headless = true;
  std::uint64_t seed = 1;
  std::string sceneName = "untitled";
};

class World {
public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Scene& scene() { return *scene_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  bool headless() const { return options_.headless; }

  // Runs one frame of `dt` unscaled seconds, in the documented order.
  void frame(float dt);

  // A new scene bound to this world, not yet live; for loaders.
  std::unique_ptr<Scene> makeScene(std::string name);
  // Replaces the current scene now: the old one is unloaded, the new one activated.
  void setScene(std::unique_ptr<Scene> next);
  // Replaces the current scene at the end of this frame.
  void replaceSceneAtEndOfFrame(std::unique_ptr<Scene> next);
  bool sceneSwapPending() const { return pendingScene_ != nullptr; }

  System& addSystem(std::unique_ptr<System> system);
  template <typename T>
  T* findSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

private:
  void fixedSteps();

  WorldOptions options_;
  Time time_;
  Random random_;
  Screen screen_;
  double fixedAccumulator_ = 0.0;
  std::vector<std::unique_ptr<System>> systems_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> pendingScene_;
};

}  // namespace mf
