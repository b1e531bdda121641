#pragma once
// Template files (data/templates/*.yaml), each one root object: read on first use, kept in a scene
// of their own that never goes live, and copied into the running scene by instantiate. Used on the
// main thread.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/scene.h"
#include "engine/scene/asset_registry.h"
#include "engine/scene/scene_loader.h"

namespace mf::scene {

class TemplateCache {
public:
  TemplateCache(World& world, const SceneLoader& loader) : world_(world), loader_(loader) {}

  // The template's root object, or null when the file has problems (added to `errors`; a bad
  // file is read only once).
  SceneObject* get(const std::string& path, LoadErrors& errors);
  SceneObject* get(const Asset<TemplateAsset>& asset, LoadErrors& errors) { return get(asset.path(), errors); }
  // Copies the template into `into`; null when the template has problems, which are logged.
  SceneObject* instantiate(const Asset<TemplateAsset>& asset, Scene& into, SceneObject* parent = nullptr);
  std::size_t size() const { return cache_.size(); }
  void clear() { cache_.clear(); }

private:
  struct Entry {
    std::unique_ptr<Scene> scene;  // null when the file is bad
    LoadErrors errors;
  };
  World& world_;
  const SceneLoader& loader_;
  std::unordered_map<std::string, Entry> cache_;
};

// Checks that a template plan has exactly one root.
bool checkTemplateRoots(const std::string& path, const ScenePlan& plan, LoadErrors& errors);

}  // namespace mf::scene
