/*
 * Builds the mesh variants of each primitive and bakes placed shapes into world-space vertices.
 * buildShapeMeshes gives the table, indexed by primitive, whose meshes can be handed to
 * placeShape. placeShape appends vertices only, so a caller that wants indices must offset the
 * mesh's own by the size of the output before the call.
 */
#include "engine/render/placement.h"

#include <algorithm>
#include <cmath>

namespace mf::render {

ShapeMeshes buildShapeMeshes() {
  ShapeMeshes meshes;
  for (int i = 0; i < kPrimitiveCount; ++i) {
    auto p = static_cast<Primitive>(i);
    ShapeMesh& m = meshes[static_cast<std::size_t>(i)];
    m = {buildPrimitive(p), buildPrimitive(p, Detail::Low), buildPrimitive(p, Detail::Caster), boundingRadius(p)};
    // Compares vertex counts and index lists, not positions, so it relies on different detail
    // levels having different topology.
    auto same = [](const MeshData& a, const MeshData& b) { return a.vertices.size() == b.vertices.size() && a.indices == b.indices; };
    m.lowIsData = same(m.low, m.data);
    m.casterIsLow = same(m.caster, m.low);
  }
  return meshes;
}

float maxScale(const Mat4& world) {
  const float* w = world.m;
  // The root is taken once, after the largest squared column length is found: scales 1, 3 and 2
  // give sqrt(9) = 3.
  return std::sqrt(std::max({w[0] * w[0] + w[1] * w[1] + w[2] * w[2], w[4] * w[4] + w[5] * w[5] + w[6] * w[6],
                             w[8] * w[8] + w[9] * w[9] + w[10] * w[10]}));
}

void placeShape(const RenderItem& it, const MeshData& mesh, std::vector<WorldVertex>& out) {
  const float* m = it.world.m;
  // Normals go through the inverse transpose, which for rotation-and-scale is the matrix itself
  // with each axis divided by its squared length.
  float inv[3];
  for (int c = 0; c < 3; ++c) {
    float len2 = m[c * 4] * m[c * 4] + m[c * 4 + 1] * m[c * 4 + 1] + m[c * 4 + 2] * m[c * 4 + 2];
    // An axis scaled by 2 has squared length 4, so a unit normal becomes 0.25 here and 0.5 after
    // the matrix, which is 1/2 as the inverse transpose asks. A collapsed axis gets 0 instead of a
    // division by zero.
    inv[c] = len2 > 1e-12f ? 1.0f / len2 : 0.0f;
  }
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  std::uint8_t r = byte(it.color.r), g = byte(it.color.g), b = byte(it.color.b), a = byte(it.color.a);
  float unlit = it.material == Material::Unlit ? 1.0f : 0.0f;
  for (const MeshVertex& v : mesh.vertices) {
    const Vec3& p = v.position;
    Vec3 n{v.normal.x * inv[0], v.normal.y * inv[1], v.normal.z * inv[2]};
    Vec3 wn{m[0] * n.x + m[4] * n.y + m[8] * n.z, m[1] * n.x + m[5] * n.y + m[9] * n.z, m[2] * n.x + m[6] * n.y + m[10] * n.z};
    float len = wn.length();
    // A normal that came out as zero stays zero rather than turning into NaN.
    if (len > 0) wn = wn / len;
    out.push_back({m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                   m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14], wn.x, wn.y, wn.z, unlit, r, g, b, a});
  }
}

}  // namespace mf::render
