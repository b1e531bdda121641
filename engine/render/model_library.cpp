/*
 * Caches parsed models by their data-folder path and turns them into scene objects. A model enters
 * the cache either through find, which reads its file on first request, or through adopt, which
 * copies it from an AssetRegistry; both apply the same path check and naming rule under one mutex.
 * spawnModel and recolourModel work from a ModelDesc alone and match looks to parts by name.
 */
#include "engine/render/model_library.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/data_path.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/asset_registry.h"

namespace mf::render {

ModelLibrary::ModelLibrary(std::string dataDir) : dir_(std::move(dataDir)) {}

std::string ModelLibrary::defaultModelsDir() {
  return dataDir() + "/models";
}

ModelLibrary& ModelLibrary::shared() {
  static ModelLibrary library(dataDir());
  return library;
}

namespace {

// A model without a name of its own is named after its file: its parts root is found by that name.
std::string stemOf(const std::string& path) {
  // For "models/a/robot.yaml" start is 9 and the length 19 - 9 - 5 = 5, giving "robot". The path
  // must end in ".yaml", which validModelPath tests before calling this.
  const std::size_t slash = path.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(start, path.size() - start - std::string_view(".yaml").size());
}

}  // namespace

bool validModelPath(const std::string& path) {
  return path.starts_with(assetFolder(AssetKind::Model)) && path.ends_with(".yaml") && safeDataPath(path) &&
         validModelName(stemOf(path));
}

const ModelDesc* ModelLibrary::find(const std::string& path, std::string& error) {
  // Held through the file read too, so two threads asking for one model cannot both load it.
  std::lock_guard lock(mutex_);
  if (auto it = cache_.find(path); it != cache_.end()) return &it->second;
  // The path comes from scene files; it must not reach outside the folder.
  if (!validModelPath(path)) {
    error = "bad model path \"" + path + "\" (models/<name>.yaml, a name of letters, digits, '_' and '-')";
    return nullptr;
  }
  // A failed load is not cached: the next call tries the file again.
  auto model = loadModelFile(dir_ + "/" + path, error);
  if (!model) return nullptr;
  if (model->name.empty()) model->name = stemOf(path);
  return &cache_.emplace(path, std::move(*model)).first->second;
}

void ModelLibrary::adopt(const AssetRegistry& assets, const std::string& dataDir) {
  // Folders are compared as text, so another spelling of the same folder takes nothing.
  if (dataDir != dir_) return;
  std::lock_guard lock(mutex_);
  for (const std::string& path : assets.paths(AssetKind::Model)) {
    // Only the files that find would read.
    if (!validModelPath(path) || cache_.count(path)) continue;
    ModelDesc model = assets.get(Asset<ModelAsset>(path))->model;
    if (model.name.empty()) model.name = stemOf(path);
    cache_.emplace(path, std::move(model));
  }
}

SceneObject& spawnModel(Scene& scene, const ModelDesc& model, const std::string& look, SceneObject* parent) {
  SceneObject& root = scene.createObject(model.name, parent);
  root.setStatic(parent && parent->isStatic());
  const auto lookIt = model.looks.find(look);
  std::vector<SceneObject*> made;
  made.reserve(model.parts.size());
  // p.parent indexes the objects made so far, so a parent must come before its children in the
  // list; a negative index hangs the part on the root.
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

// Walks everything below `root`, leaving the root's own colour alone. Objects matching no part
// keep their colour, but their children are still visited.
void recolourModel(SceneObject& root, const ModelDesc& model, const std::string& look) {
  const auto lookIt = model.looks.find(look);
  for (Transform* child : root.transform().children()) {
    SceneObject& o = child->object();
    if (auto* r = o.getComponent<MeshRenderer>())
      for (const ModelPart& p : model.parts)
        if (p.name == o.name()) {
          // Resetting to the part's own colour first clears what an earlier look left behind.
          r->color = p.color;
          if (lookIt != model.looks.end())
            if (auto c = lookIt->second.find(p.name); c != lookIt->second.end()) r->color = c->second;
          break;
        }
    recolourModel(o, model, look);
  }
}

}  // namespace mf::render
