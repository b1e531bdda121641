#include "engine/render/mesh_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace mf::render {

MF_DESCRIBE(MeshRenderer) {
  t.field("shape", &MeshRenderer::shape)
      .field("size", &MeshRenderer::size)
      .field("offset", &MeshRenderer::offset)
      .field("color", &MeshRenderer::color)
      .field("material", &MeshRenderer::material);
}

Mat4 MeshRenderer::worldMatrix() const {
  return object().transform().localToWorld() * Mat4::trs(offset, Quat::identity(), size);
}

}  // namespace mf::render
