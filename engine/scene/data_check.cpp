#include "engine/scene/data_check.h"

#include <algorithm>
#include <unordered_set>

#include "engine/scene/asset_registry.h"
#include "engine/scene/scene_index.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_cache.h"

namespace mf::scene {

namespace {

// "line N: message" from a reader, as a problem of `path`.
LoadError fileError(const std::string& path, const std::string& what) {
  LoadError e{path, 0, "", "", what};
  if (what.starts_with("line ")) {
    std::size_t colon = what.find(": ");
    int line = 0;
    for (std::size_t i = 5; colon != std::string::npos && i < colon && what[i] >= '0' && what[i] <= '9'; ++i)
      line = line * 10 + (what[i] - '0');
    if (line > 0) e = {path, line, "", "", what.substr(colon + 2)};
  }
  return e;
}

}  // namespace

LoadErrors checkData(World& world, const FileSource& files, std::span<const FormatCheck> formats) {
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
  for (const std::string& path : scenes) loader.check(path, errors);
  // Templates on their own too, so that one no scene uses yet is checked as well.
  for (const std::string& path : files.list(assetFolder(AssetKind::Template), ".yaml"))
    if (auto plan = loader.prepare(path, errors)) checkTemplateRoots(path, *plan, errors);
  for (const FormatCheck& format : formats)
    for (const std::string& path : files.list(format.folder, format.extension)) {
      std::string text, error;
      if (!files.read(path, text, error)) errors.push_back({path, 0, "", "", error});
      else if (std::string problem = format.read(files, path, text); !problem.empty()) errors.push_back(fileError(path, problem));
    }
  // A template's own problem comes up with every file that instances it; say it once.
  std::unordered_set<std::string> seen;
  std::erase_if(errors, [&](const LoadError& e) { return !seen.insert(e.format()).second; });
  return errors;
}

}  // namespace mf::scene
