/*
 * Keeps a renderer on its scene's MeshList between enable and disable or destroy, and derives its
 * world matrix on demand.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "engine/render/mesh_list.h"

namespace mf::render {

MF_DESCRIBE(MeshRenderer) {
  t.field("shape", &MeshRenderer::shape)
      .field("size", &MeshRenderer::size)
      .field("offset", &MeshRenderer::offset)
      .field("color", &MeshRenderer::color)
      .field("material", &MeshRenderer::material);
}

void MeshRenderer::onEnable() { MeshList::add(*this); }
void MeshRenderer::onDisable() { MeshList::remove(*this); }
void MeshRenderer::onDestroy() { MeshList::remove(*this); }

// The offset is in the object's units and not multiplied by size: offset 1 with size 2 still moves
// one unit.
Mat4 MeshRenderer::worldMatrix() const {
  return object().transform().localToWorld() * Mat4::trs(offset, Quat::identity(), size);
}

}  // namespace mf::render
