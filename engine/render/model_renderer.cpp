#include "engine/render/model_renderer.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "engine/render/model_library.h"

namespace mf::render {

MF_DESCRIBE(ModelRenderer) { t.field("model", &ModelRenderer::model).field("look", &ModelRenderer::look); }

namespace {
std::string modelName(const std::string& path) { return std::filesystem::path(path).stem().string(); }
}  // namespace

SceneObject* ModelRenderer::partsRoot() const {
  if (model.empty()) return nullptr;
  return object().findChild(modelName(model.path()));
}

void ModelRenderer::awake() {
  if (model.empty() || partsRoot()) return;
  std::string error;
  const ModelDesc* desc = ModelLibrary::shared().find(modelName(model.path()), error);
  if (!desc) {
    log::warning(object().path() + ": model " + model.path() + ": " + error);
    return;
  }
  spawnModel(scene(), *desc, look, &object());
}

}  // namespace mf::render
