#pragma once
// MeshRenderer: draws one primitive shape at its object, sized and offset without passing that
// size on to the object's children (so a model's parts can be scaled for looks and still turn
// about their own pivots).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/frame.h"

namespace mf::render {

class MeshRenderer : public Component {
  MF_COMPONENT(MeshRenderer, Component)
public:
  Primitive shape = Primitive::Box;
  Vec3 size{1, 1, 1};
  Vec3 offset;
  Color color;
  Material material = Material::Lit;

  // The shape's world matrix.
  Mat4 worldMatrix() const;


protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

private:
  friend class MeshList;
  int listIndex_ = -1;  // on the scene's MeshList while enabled
};

}  // namespace mf::render
