#include "engine/scene/scene_manager.h"

#include <algorithm>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "engine/core/frame_notes.h"
#include "engine/core/log.h"
#include "engine/core/missing_reference.h"
#include "engine/core/world.h"

namespace mf {

AsyncLoad::~AsyncLoad() {
  if (worker_.joinable()) worker_.join();
}

float AsyncLoad::progress() const {
  switch (state_.load()) {
    case State::Loading: return std::min(0.9f, progress_.load());
    case State::Ready: return 0.9f;
    case State::Failed: return progress_.load();
    case State::Done: return 1.0f;
  }
  return 0.0f;
}

namespace {
// A background load yields to the frames: on a machine without a GPU the rasteriser needs every
// core to keep the frame smooth, and a load that takes its cores shows as slow frames under the
// loading bar. The threads the loader starts to parse and make clips inherit the lower priority.
void yieldToTheFrames() {
#ifdef __linux__
  (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}
}  // namespace

SceneManager::SceneManager(World& world, std::unique_ptr<scene::FileSource> files)
    : world_(world), files_(std::move(files)), loader_(world, *files_, assets_), templates_(world, loader_) {
  assets_.scan(*files_, startupErrors_);
  index_.read(*files_, startupErrors_);
}

SceneManager::~SceneManager() {
  for (auto& load : loads_) {
    if (load->worker_.joinable()) load->worker_.join();
    load->scene_.reset();  // before the world it belongs to goes
  }
}

SceneManager& SceneManager::install(World& world, std::unique_ptr<scene::FileSource> files) {
  auto manager = std::make_unique<SceneManager>(world, std::move(files));
  for (const auto& e : manager->startupErrors()) log::warning(e.format());
  return static_cast<SceneManager&>(world.addSystem(std::move(manager)));
}

SceneManager& SceneManager::install(World& world, const std::filesystem::path& dataDir) {
  return install(world, std::make_unique<scene::DirectorySource>(dataDir));
}

SceneManager& SceneManager::of(World& world) {
  auto* m = world.findSystem<SceneManager>();
  if (!m) throw MissingReference("no scene manager is installed");
  return *m;
}

const scene::SceneEntry* SceneManager::resolve(std::string_view name) {
  const scene::SceneEntry* e = index_.find(name);
  if (!e) log::warning(std::string(scene::kSceneIndexPath) + ": no scene is named \"" + std::string(name) + "\"");
  return e;
}

bool SceneManager::loadScene(std::string_view name) {
  const scene::SceneEntry* e = resolve(name);
  if (!e) return false;
  frame_notes::Timed timed("scene read and built on the frame", 0);
  scene::LoadErrors errors;
  auto next = loader_.load(e->file, e->name, errors, scene::currentParameters());
  for (const auto& err : errors) log::warning(err.format());
  if (!next) return false;
  world_.replaceSceneAtEndOfFrame(std::move(next));
  return true;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(std::string_view name) {
  auto load = std::make_shared<AsyncLoad>();
  load->sceneName_ = std::string(name);
  const scene::SceneEntry* e = resolve(name);
  if (!e) {
    load->errors_.push_back({scene::kSceneIndexPath, 0, "", "", "no scene is named \"" + std::string(name) + "\""});
    load->reported_ = true;
    load->state_ = AsyncLoad::State::Failed;
    return load;
  }
  AsyncLoad* raw = load.get();
  if (frame_notes::recording()) frame_notes::add("loading " + e->name + " in the background");
  // The parameters are the game's state now, on the main thread, not when the loader gets to them.
  auto work = [this, raw, file = e->file, sceneName = e->name, params = scene::currentParameters(), yield = !deterministic_] {
    if (yield) yieldToTheFrames();
    auto next = loader_.load(file, sceneName, raw->errors_, params, [raw](float f) { raw->progress_.store(0.9f * f); });
    if (!next) {
      raw->state_.store(AsyncLoad::State::Failed);
      return;
    }
    raw->scene_ = std::move(next);
    raw->state_.store(AsyncLoad::State::Ready);
  };
#ifdef __EMSCRIPTEN__
  // A browser page has no threads here: the scene loads now and is ready at this frame's end.
  work();
#else
  load->worker_ = std::thread(std::move(work));
#endif
  loads_.push_back(load);
  return load;
}

void SceneManager::endOfFrame(World& world) {
  bool swapped = false;
  for (auto& load : loads_) {
    // Deterministic runs wait for the loader at the first frame end, so the frame a scene becomes
    // ready on never depends on how busy the machine is.
    if (deterministic_ && load->state_.load() == AsyncLoad::State::Loading && load->worker_.joinable())
      load->worker_.join();
    const AsyncLoad::State state = load->state_.load();
    if (state == AsyncLoad::State::Failed && !load->reported_) {
      load->reported_ = true;
      for (const auto& e : load->errors_) log::warning(e.format());
    }
    if (state == AsyncLoad::State::Ready && load->allowSceneActivation && !swapped) {
      if (load->worker_.joinable()) load->worker_.join();
      world.replaceSceneAtEndOfFrame(std::move(load->scene_));
      load->state_.store(AsyncLoad::State::Done);
      swapped = true;
    }
  }
  std::erase_if(loads_, [](const std::shared_ptr<AsyncLoad>& l) {
    const auto s = l->state_.load();
    if (s == AsyncLoad::State::Done || (s == AsyncLoad::State::Failed && l->reported_)) {
      if (l->worker_.joinable()) l->worker_.join();
      return true;
    }
    return false;
  });
}

}  // namespace mf
