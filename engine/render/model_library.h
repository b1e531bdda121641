#pragma once
// ModelLibrary: the models of data/models, read once each, and spawning a model as scene objects:
// a root object with one child object per part, nested as the parts are and named after them.
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/render/model.h"

namespace mf {
class AssetRegistry;
class Scene;
class SceneObject;
}  // namespace mf

namespace mf::render {

class ModelLibrary {
public:
  explicit ModelLibrary(std::string modelsDir);
  // The folder of the game's own models (MECHFORM_DATA/models when that is set).
  static std::string defaultModelsDir();
  static ModelLibrary& shared();

  // The model by name ("robot"), or null with `error` set (bad name, missing or bad file). Safe
  // from any thread: scenes built on the loader thread read models too.
  const ModelDesc* find(const std::string& name, std::string& error);
  // Takes the models that `assets` has already read from `dataDir`/models, so that a model file
  // is read once per process; from any other folder it takes nothing.
  void adopt(const AssetRegistry& assets, const std::string& dataDir);

private:
  std::string dir_;
  std::mutex mutex_;
  std::map<std::string, ModelDesc> cache_;  // never erased from: the pointers handed out stay valid
};

// Builds the model's objects under `parent` (or at the scene root), recoloured by `look` when the
// model has it. The root object is named after the model.
SceneObject& spawnModel(Scene& scene, const ModelDesc& model, const std::string& look = "", SceneObject* parent = nullptr);

}  // namespace mf::render
