#include "engine/scene/data_check.h"

#include <algorithm>
#include <unordered_set>

#include "engine/scene/asset_registry.h"
#include "engine/scene/scene_index.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_cache.h"

namespace mf::scene {

LoadErrors checkData(World& world, const FileSource& files) {
  LoadErrors errors;
  AssetRegistry assets;
  assets.scan(files, errors);
  SceneIndex index;
  index.read(files, errors);
  SceneLoader loader(world, files, assets);
  std::vector<std::string> scenes = files.list("scenes/", ".yaml");
  std::erase(scenes, std::string(kSceneIndexPath));
  for (const SceneEntry& e : index.scenes())
    if (std::find(scenes.begin(), scenes.end(), e.file) == scenes.end()) scenes.push_back(e.file);
  for (const std::string& path : scenes) loader.prepare(path, errors);
  // Templates on their own too, so that one no scene uses yet is checked as well.
  for (const std::string& path : files.list(assetFolder(AssetKind::Template), ".yaml"))
    if (auto plan = loader.prepare(path, errors)) checkTemplateRoots(path, *plan, errors);
  // A template's own problem comes up with every file that instances it; say it once.
  std::unordered_set<std::string> seen;
  std::erase_if(errors, [&](const LoadError& e) { return !seen.insert(e.format()).second; });
  return errors;
}

}  // namespace mf::scene
