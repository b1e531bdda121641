#include "engine/render/model_library.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/data_path.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/asset_registry.h"

namespace mf::render {

ModelLibrary::ModelLibrary(std::string modelsDir) : dir_(std::move(modelsDir)) {}

std::string ModelLibrary::defaultModelsDir() {
  return dataDir() + "/models";
}

ModelLibrary& ModelLibrary::shared() {
  static ModelLibrary library(defaultModelsDir());
  return library;
}

const ModelDesc* ModelLibrary::find(const std::string& name, std::string& error) {
  std::lock_guard lock(mutex_);
  if (auto it = cache_.find(name); it != cache_.end()) return &it->second;
  // The name comes from scene files; it must not reach outside the folder.
  if (!validModelName(name)) {
    error = "bad model name \"" + name + "\" (letters, digits, '_' and '-' only)";
    return nullptr;
  }
  auto model = loadModelFile(dir_ + "/" + name + ".yaml", error);
  if (!model) return nullptr;
  if (model->name.empty()) model->name = name;
  return &cache_.emplace(name, std::move(*model)).first->second;
}

void ModelLibrary::adopt(const AssetRegistry& assets, const std::string& dataDir) {
  if (dataDir + "/models" != dir_) return;
  const std::string folder(assetFolder(AssetKind::Model));
  std::lock_guard lock(mutex_);
  for (const std::string& path : assets.paths(AssetKind::Model)) {
    // Only the files that find would read: models/<name>.yaml, directly in the folder.
    std::string name = path.substr(folder.size());
    if (!name.ends_with(".yaml")) continue;
    name.resize(name.size() - 5);
    if (!validModelName(name) || cache_.count(name)) continue;
    ModelDesc model = assets.get(Asset<ModelAsset>(path))->model;
    if (model.name.empty()) model.name = name;
    cache_.emplace(std::move(name), std::move(model));
  }
}

SceneObject& spawnModel(Scene& scene, const ModelDesc& model, const std::string& look, SceneObject* parent) {
  SceneObject& root = scene.createObject(model.name, parent);
  root.setStatic(parent && parent->isStatic());
  const auto lookIt = model.looks.find(look);
  std::vector<SceneObject*> made;
  made.reserve(model.parts.size());
  for (const ModelPart& p : model.parts) {
    SceneObject& o = scene.createObject(p.name, p.parent >= 0 ? made[static_cast<std::size_t>(p.parent)] : &root);
    // The parts of a model shown on static scenery are static scenery too.
    o.setStatic(root.isStatic());
    o.transform().setLocalPosition(p.position);
    o.transform().setLocalEulerAngles(p.rotation);
    if (p.hasShape()) {
      auto& r = o.addComponent<MeshRenderer>();
      r.shape = primitiveOf(p.shape);
      r.size = p.size;
      r.offset = p.offset;
      r.color = p.color;
      r.material = materialOf(p.material);
      if (lookIt != model.looks.end())
        if (auto c = lookIt->second.find(p.name); c != lookIt->second.end()) r.color = c->second;
    }
    made.push_back(&o);
  }
  return root;
}

}  // namespace mf::render
