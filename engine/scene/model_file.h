#pragma once
// Model files: named parts, each a primitive shape with a pose relative to its parent part, so that
// animation can turn a leg or spin a wheel by the part's name. The one reader of the format, for
// the data check and for the renderer alike. A file in data/models reads:
//
//   name: walker                        # optional; the file's name otherwise
//   parts:
//     - name: body                      # unique within the model
//       shape: box                      # box (the default), sphere, cylinder, capsule, plane, cone,
//                                       # wedge, bevel (a box with rounded edges), or none: a
//                                       # pivot with no shape of its own
//       position: [0, 1.1, 0]           # of the part's pivot, relative to its parent (metres)
//       rotation: [0, 0, 0]             # Euler degrees
//       size: [0.9, 1.0, 0.5]           # of the shape only; children do not inherit it
//       offset: [0, 0, 0]               # of the shape's centre from the pivot
//       color: "#6a7f95"                # or [r, g, b] / [r, g, b, a] in 0..1
//       material: lit                   # lit, unlit (glows), transparent
//     - name: arm_l
//       parent: body                    # a part listed earlier
//       shape: none
//   looks:                              # optional recolourings by part name
//     snow: {body: "#eeeeee"}
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/load_error.h"

namespace mf {

enum class PrimitiveShape : std::uint8_t { Box, Sphere, Cylinder, Capsule, Plane, Cone, Wedge, Bevel, None };
enum class ModelMaterial : std::uint8_t { Lit, Unlit, Transparent };
std::string_view primitiveShapeName(PrimitiveShape s);

struct ModelPart {
  std::string name;
  int parent = -1;  // index of an earlier part, or -1 for the model's root
  PrimitiveShape shape = PrimitiveShape::Box;
  Vec3 position;
  Vec3 rotation;  // Euler degrees
  Vec3 size{1, 1, 1};
  Vec3 offset;
  Color color;
  ModelMaterial material = ModelMaterial::Lit;

  bool hasShape() const { return shape != PrimitiveShape::None; }
};

struct ModelDesc {
  std::string name;
  std::vector<ModelPart> parts;
  std::map<std::string, std::map<std::string, Color>> looks;

  int findPart(std::string_view name) const;
};

// The game's models have a few dozen parts; a file far beyond that is a mistake, and every part
// becomes a scene object and a draw.
inline constexpr std::size_t kMaxModelParts = 4096;

// Reads one model file; `path` names it in messages. False when it has problems, each of which is
// added to `errors` as "path:line: part: field: expected ..., found ...".
bool parseModel(const std::string& path, std::string_view text, ModelDesc& out, scene::LoadErrors& errors);

}  // namespace mf
