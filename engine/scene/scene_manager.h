#pragma once
// SceneManager: the engine system that loads scenes by name. The game reaches it through
// SceneManager::of(world).
//
//   loadScene(name)       reads and builds the scene now; it replaces the current scene at the end
//                         of this frame.
//   loadSceneAsync(name)  reads and builds on a loader thread while the current scene keeps running.
//                         progress() climbs to 0.9 and holds there until allowSceneActivation is
//                         set; the swap then happens at the end of a frame and isDone() turns true.
//
// Swaps wait for frames, never for game time, so they also happen while the time scale is 0.
// Loading a scene destroys every object of the previous one; only static fields survive.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/system.h"
#include "engine/scene/asset_registry.h"
#include "engine/scene/scene_index.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_cache.h"

namespace mf {

class World;
class Scene;

class AsyncLoad {
public:
  ~AsyncLoad();
  // 0 to 0.9 while reading and building, 0.9 while waiting for activation, 1 once swapped in.
  float progress() const;
  bool isDone() const { return state_.load() == State::Done; }
  // The scene had problems (logged when found); it will never be done, and the current scene stays.
  bool failed() const { return state_.load() == State::Failed; }
  const std::string& sceneName() const { return sceneName_; }
  const scene::LoadErrors& errors() const { return errors_; }  // valid once failed()

  // Set by the game on the main thread; read at the end of each frame.
  bool allowSceneActivation = false;

private:
  friend class SceneManager;
  enum class State { Loading, Ready, Failed, Done };
  std::string sceneName_;
  std::atomic<float> progress_{0.0f};
  std::atomic<State> state_{State::Loading};
  bool reported_ = false;
  std::unique_ptr<Scene> scene_;  // handed over by the loader thread before state_ becomes Ready
  scene::LoadErrors errors_;
  std::thread worker_;
};

class SceneManager final : public System {
public:
  // Reads the scene index and scans the assets of `files` (usually a DirectorySource on data/).
  SceneManager(World& world, std::unique_ptr<scene::FileSource> files);
  ~SceneManager() override;

  // Adds a SceneManager reading `dataDir` to the world. Problems with the index or the assets are
  // logged; they are also in startupErrors().
  static SceneManager& install(World& world, const std::filesystem::path& dataDir);
  static SceneManager& install(World& world, std::unique_ptr<scene::FileSource> files);
  // The world's scene manager; throws MissingReference when none is installed.
  static SceneManager& of(World& world);

  // False, with the problems logged, when no scene answers to `name` or its file has problems;
  // the current scene then keeps running.
  bool loadScene(std::string_view name);
  std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);

  const scene::SceneIndex& index() const { return index_; }
  AssetRegistry& assets() { return assets_; }
  const scene::SceneLoader& loader() const { return loader_; }
  scene::TemplateCache& templates() { return templates_; }
  const scene::LoadErrors& startupErrors() const { return startupErrors_; }

  void endOfFrame(World& world) override;

  // Headless runs are deterministic: an asynchronous load still reads and builds on the loader
  // thread, but the frame end after the request waits for it, so it is ready on a fixed frame.
  void setDeterministic(bool on) { deterministic_ = on; }

private:
  const scene::SceneEntry* resolve(std::string_view name);

  World& world_;
  std::unique_ptr<scene::FileSource> files_;
  AssetRegistry assets_;
  scene::SceneIndex index_;
  scene::SceneLoader loader_;
  scene::TemplateCache templates_;
  scene::LoadErrors startupErrors_;
  std::vector<std::shared_ptr<AsyncLoad>> loads_;
  bool deterministic_ = false;
};

}  // namespace mf
