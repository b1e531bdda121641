#pragma once
// Reading scene and template files. Loading runs in two stages, so that a bad file never leaves a
// half-built scene behind:
//   prepare  reads the file and its includes into a plan and checks everything in it: types,
//            fields, values, references, bindings, assets. Every problem is reported, not only
//            the first.
//   build    creates the objects of a checked plan in a scene that is not live yet. It cannot
//            fail, and no callback runs until the scene is activated.
// Both stages may run on a loader thread; they touch nothing but the new scene and the process-wide
// handle table, whose allocation is locked.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/scene/asset_registry.h"
#include "engine/scene/file_source.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene_hooks.h"

namespace mf {
class World;
}

namespace mf::scene {

namespace detail {
struct Plan;
class ParseCache;
}  // namespace detail

// A checked scene, ready to build any number of times.
class ScenePlan {
public:
  explicit ScenePlan(std::unique_ptr<detail::Plan> plan);
  ~ScenePlan();
  ScenePlan(ScenePlan&&) noexcept;
  ScenePlan& operator=(ScenePlan&&) noexcept;

  std::size_t objectCount() const;
  std::size_t rootCount() const;
  // The include parameters the plan's includes named, with the values they were given.
  const Parameters& usedParameters() const;
  // Creates every object under the scene's roots. `progress` gets 0..1 as objects are made.
  void build(Scene& scene, const std::function<void(float)>& progress = {}) const;

private:
  std::unique_ptr<detail::Plan> plan_;
};

// Limits that keep a hostile or broken file from exhausting the loader.
inline constexpr int kMaxObjectDepth = 64;
inline constexpr int kMaxIncludeDepth = 16;
inline constexpr std::size_t kMaxFiles = 1024;
inline constexpr std::size_t kMaxObjects = 1u << 20;

class SceneLoader {
public:
  // `world` lends a scratch scene in which values are test-parsed by their real codecs.
  SceneLoader(World& world, const FileSource& files, const AssetRegistry& assets);
  ~SceneLoader();

  // Reads and checks `path` (under data/) and everything it includes. Null when there are errors,
  // all of which are added to `errors`. `progress` gets 0..1 as files are read. `params` gives the
  // include parameters; without it, an include with a parameter takes every file that fits it, so
  // that a check sees them all.
  std::unique_ptr<ScenePlan> prepare(const std::string& path, LoadErrors& errors,
                                     const std::function<void(float)>& progress = {},
                                     const Parameters* params = nullptr) const;

  // Checks `path` as prepare without values does, reading it once more for each further file of a
  // parameter whose files are alternatives (scene_hooks.h). False when there are problems, each
  // added to `errors` once.
  bool check(const std::string& path, LoadErrors& errors) const;

  // prepare with `params`, build into a new scene that is not yet live, and run the game's build
  // steps on it. Null on errors. `progress` gets 0..1 over the whole load.
  std::unique_ptr<Scene> load(const std::string& path, std::string sceneName, LoadErrors& errors,
                              const Parameters& params = {}, const std::function<void(float)>& progress = {}) const;

  // Files whose text has not changed since they were last read are not parsed again; this forgets them.
  void clearCache();

  const FileSource& files() const { return files_; }
  const AssetRegistry& assets() const { return assets_; }

private:
  World& world_;
  const FileSource& files_;
  const AssetRegistry& assets_;
  std::unique_ptr<detail::ParseCache> cache_;
};

}  // namespace mf::scene
