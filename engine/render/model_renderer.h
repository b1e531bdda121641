#pragma once
// ModelRenderer: shows a model from data/models on its object. It builds the model's parts as
// child objects, named after the parts, so that animations and game code can find and move them
// by name: when its scene is built from a file, or else when the object first becomes active. A
// copy of an object that already has its parts keeps them and builds none of its own.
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
  // Builds the parts unless they are there; false with `error` when the model cannot be read.
  bool buildParts(std::string& error);
  // Puts on another of the model's looks, on parts already built too.
  void wear(const std::string& name);

protected:
  void awake() override;
};

}  // namespace mf::render
