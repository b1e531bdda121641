#include "engine/render/model_renderer.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "engine/render/model_library.h"
#include "engine/scene/scene_hooks.h"

namespace mf::render {

MF_DESCRIBE(ModelRenderer) { t.field("model", &ModelRenderer::model).field("look", &ModelRenderer::look); }

namespace {

std::string modelName(const std::string& path) { return std::filesystem::path(path).stem().string(); }

void buildAll(const SceneObject& o) {
  std::string ignored;  // awake says what is wrong, when the object first becomes active
  if (auto* r = o.getComponent<ModelRenderer>()) r->buildParts(ignored);
  for (const Transform* child : o.transform().children()) buildAll(child->object());
}

// A scene's models are read and their parts made while the scene is built, which for a background
// load is on the loader thread: the swap to the new scene has no model work left to do.
const bool kPartsMadeAtBuild = [] {
  scene::registerBuildStep([](Scene& scene, const scene::Parameters&, const scene::FileSource&, scene::LoadErrors&) {
    for (const SceneObject* root : scene.roots()) buildAll(*root);
    return true;
  });
  return true;
}();

}  // namespace

SceneObject* ModelRenderer::partsRoot() const {
  if (model.empty()) return nullptr;
  return object().findChild(modelName(model.path()));
}

bool ModelRenderer::buildParts(std::string& error) {
  if (model.empty() || partsRoot()) return true;
  const ModelDesc* desc = ModelLibrary::shared().find(modelName(model.path()), error);
  if (!desc) return false;
  spawnModel(scene(), *desc, look, &object());
  return true;
}

void ModelRenderer::awake() {
  std::string error;
  if (!buildParts(error)) log::warning(object().path() + ": model " + model.path() + ": " + error);
}

}  // namespace mf::render
