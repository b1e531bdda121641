#pragma once
// ModelLibrary: the models under data/models, read once each and known by their path in the data
// folder as scene files write it ("models/robot.yaml"), so that models in subfolders never stand
// in for one another; and spawning a model as scene objects: a root object with one child object
// per part, nested as the parts are and named after them.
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
  explicit ModelLibrary(std::string dataDir);
  // The folder of the game's own models (MECHFORM_DATA/models when that is set).
  static std::string defaultModelsDir();
  static ModelLibrary& shared();

  // The model at `path` ("models/robot.yaml"), or null with `error` set (a path outside the
  // models folder, a missing or bad file). Safe from any thread: scenes built on the loader thread
  // read models too.
  const ModelDesc* find(const std::string& path, std::string& error);
  // Takes the models that `assets` has already read from `dataDir`, so that a model file is read
  // once per process; from any other folder it takes nothing.
  void adopt(const AssetRegistry& assets, const std::string& dataDir);

private:
  std::string dir_;
  std::mutex mutex_;
  std::map<std::string, ModelDesc> cache_;  // never erased from: the pointers handed out stay valid
};

// True for a path that find may read: a .yaml file under models/ (subfolders too) whose name is
// letters, digits, '_' and '-', inside the data folder.
bool validModelPath(const std::string& path);

// Builds the model's objects under `parent` (or at the scene root), recoloured by `look` when the
// model has it. The root object is named after the model.
SceneObject& spawnModel(Scene& scene, const ModelDesc& model, const std::string& look = "", SceneObject* parent = nullptr);
// Colours the parts under `root` (made by spawnModel) in `look`: each part takes the look's colour,
// or its own where the look does not name it.
void recolourModel(SceneObject& root, const ModelDesc& model, const std::string& look);

}  // namespace mf::render
