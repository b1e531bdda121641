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
// A look must be one of its model's: a misspelt one would silently show the model's own colours.
void checkLook(const scene::FieldLookup& valueOf, const AssetRegistry& assets, const scene::ReportProblem& report) {
  const scene::DocNode* look = valueOf("look");
  const scene::DocNode* model = valueOf("model");
  if (!look || !look->isScalar() || look->text.empty() || !model || !model->isScalar()) return;
  const ModelAsset* asset = assets.get(Asset<ModelAsset>(model->text));
  if (!asset || asset->model.parts.empty()) return;  // the model's own problem is reported with it
  if (asset->model.looks.count(look->text)) return;
  std::string names;
  for (const auto& [name, colours] : asset->model.looks) names += (names.empty() ? "" : " ") + name;
  report("look", look->line,
         "expected " + (names.empty() ? "no look (" + model->text + " has none)" : "one of " + names + " (the looks of " + model->text + ")") +
             ", found \"" + look->text + "\"");
}

const bool kPartsMadeAtBuild = [] {
  scene::registerComponentCheck("ModelRenderer", checkLook);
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
  const ModelDesc* desc = ModelLibrary::shared().find(model.path(), error);
  if (!desc) return false;
  spawnModel(scene(), *desc, look, &object());
  return true;
}

void ModelRenderer::wear(const std::string& name) {
  look = name;
  SceneObject* root = partsRoot();
  if (!root) return;
  std::string error;
  if (const ModelDesc* desc = ModelLibrary::shared().find(model.path(), error)) recolourModel(*root, *desc, look);
  else log::warning(object().path() + ": model " + model.path() + ": " + error);
}

void ModelRenderer::awake() {
  std::string error;
  if (!buildParts(error)) log::warning(object().path() + ": model " + model.path() + ": " + error);
}

}  // namespace mf::render
