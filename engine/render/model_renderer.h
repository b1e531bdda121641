#pragma once
// ModelRenderer: shows a model from data/models on its object. When the object first becomes
// active it builds the model's parts as child objects, named after the parts, so that animations
// and game code can find and move them by name. A copy of an object that already has its parts
// keeps them and builds none of its own.
#include <string>

#include "engine/core/component.h"
#include "engine/scene/asset_registry.h"

namespace mf::render {

class ModelRenderer : public Component {
  MF_COMPONENT(ModelRenderer, Component)
public:
  Asset<ModelAsset> model;  // "models/robot.yaml"
  std::string look;         // one of the model's looks, or empty

  // The child object that holds the parts, or null before they are built.
  SceneObject* partsRoot() const;

protected:
  void awake() override;
};

}  // namespace mf::render
