/*
 * Reads a template on its first request, builds it in a scene of its own and keeps the outcome by
 * path, good or bad, so that instantiate can copy the root again and again.
 */
#include "engine/scene/template_cache.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace mf::scene {

// Refuses a file with no roots as well as one with several, which is what lets get take the front
// root unchecked.
bool checkTemplateRoots(const std::string& path, const ScenePlan& plan, LoadErrors& errors) {
  if (plan.rootCount() == 1) return true;
  errors.push_back({path, 0, "", "objects",
                    "expected one root object in a template file, found " + std::to_string(plan.rootCount())});
  return false;
}

SceneObject* TemplateCache::get(const std::string& path, LoadErrors& errors) {
  // The entry exists before the file is read, so a failed read is remembered too.
  auto [it, inserted] = cache_.try_emplace(path);
  Entry& e = it->second;
  if (inserted) {
    std::string pathError;
    if (!path.starts_with(assetFolder(AssetKind::Template))) {
      e.errors.push_back({path, 0, "", "", "expected a template under data/templates/, found \"" + path + "\""});
    } else if (auto plan = loader_.prepare(path, e.errors); plan && checkTemplateRoots(path, *plan, e.errors)) {
      e.scene = world_.makeScene("template " + path);
      plan->build(*e.scene);
    }
  }
  // The kept errors are handed to every caller, not only the first.
  if (!e.scene) {
    errors.insert(errors.end(), e.errors.begin(), e.errors.end());
    return nullptr;
  }
  return e.scene->roots().front();
}

SceneObject* TemplateCache::instantiate(const Asset<TemplateAsset>& asset, Scene& into, SceneObject* parent) {
  LoadErrors errors;
  SceneObject* root = get(asset, errors);
  if (!root) {
    for (const auto& e : errors) log::warning(e.format());
    return nullptr;
  }
  return &into.instantiate(*root, parent);
}

}  // namespace mf::scene
