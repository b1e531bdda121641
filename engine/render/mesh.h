#pragma once
// The primitive shapes that models are built from. Each fills the unit cube centred on its origin
// ([-0.5, 0.5] on every axis), except the capsule, which is twice as tall ([-1, 1] in y), and the
// plane, a 1 x 1 square in XZ at y = 0 facing +Y. A part's scale then gives its size in metres.
// The bevelled box is the box with its edges and corners cut at a tenth of its side and shaded
// round, which is what makes a panel or a body shell read as metal rather than as a crate.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/reflect/enum_names.h"

namespace mf::render {

enum class Primitive { Box, Sphere, Cylinder, Capsule, Plane, Cone, Wedge, Bevel };
inline constexpr int kPrimitiveCount = 8;

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // counter-clockwise triangles seen from outside
};

// Low detail has fewer segments around curved shapes, for shapes far away. A caster's mesh, for the
// shadow map, is as coarse as can be while staying inside the normal shape, so that it casts no
// shadow on that shape's own surface: the low one, but the bevelled box keeps one chamfer per edge.
enum class Detail { Normal, Low, Caster };
MeshData buildPrimitive(Primitive p, Detail detail = Detail::Normal);
// The radius of a sphere around the origin that holds the shape, for culling.
float boundingRadius(Primitive p);

}  // namespace mf::render

MF_ENUM(mf::render::Primitive, "Box", "Sphere", "Cylinder", "Capsule", "Plane", "Cone", "Wedge", "Bevel");
