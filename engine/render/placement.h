#pragma once
// Placing shapes in the world on the CPU. The software renderer pays per draw and per instance far
// more than per vertex, so shapes are transformed here into plain world-space vertices, and each
// pass draws what it sees of them with one call per material.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/frame.h"
#include "engine/render/mesh.h"

namespace mf::render {

struct WorldVertex {
  float x, y, z;
  float nx, ny, nz, unlit;
  std::uint8_t r, g, b, a;
};

// Each primitive's mesh, a coarse one for shapes a few pixels across, the one it casts its shadow
// with, and its bounding radius.
struct ShapeMesh {
  MeshData data;
  MeshData low;
  MeshData caster;
  float radius = 1;
  bool lowIsData = false, casterIsLow = false;  // the same triangles, so placed once
  bool casterIsData() const { return casterIsLow && lowIsData; }
};
using ShapeMeshes = std::array<ShapeMesh, kPrimitiveCount>;
ShapeMeshes buildShapeMeshes();

// The world-space vertices of `mesh` placed by `item`, appended to `out`.
void placeShape(const RenderItem& item, const MeshData& mesh, std::vector<WorldVertex>& out);
// The largest scale of the item's matrix, by which the shape's bounding radius grows.
float maxScale(const Mat4& world);

}  // namespace mf::render
