#pragma once
// Models: named parts, each a primitive shape with a pose relative to its parent part, so that
// animation can turn a leg or spin a wheel by the part's name. A file in data/models reads:
//
//   parts:
//     - name: body                      # unique within the model
//       shape: box                      # box, sphere, cylinder, capsule, plane, cone, wedge
//       position: [0, 1.1, 0]           # of the part's pivot, relative to its parent (metres)
//       rotation: [0, 0, 0]             # Euler degrees
//       size: [0.9, 1.0, 0.5]           # of the shape only; children do not inherit it
//       offset: [0, 0, 0]               # of the shape's centre from the pivot
//       color: "#6a7f95"                # or [r, g, b] / [r, g, b, a] in 0..1
//       material: lit                   # lit, unlit (glows), transparent
//     - name: arm_l
//       parent: body                    # a part listed earlier
//       shape: none                     # a pivot with no shape of its own
//   looks:                              # optional recolourings by part name
//     snow: {body: "#eeeeee"}
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/frame.h"
#include "engine/render/mesh.h"

namespace mf::render {

struct ModelPart {
  std::string name;
  int parent = -1;  // index of an earlier part, or -1 for the model's root
  bool hasShape = true;
  Primitive shape = Primitive::Box;
  Vec3 position;
  Vec3 rotation;  // Euler degrees
  Vec3 size{1, 1, 1};
  Vec3 offset;
  Color color;
  Material material = Material::Lit;
};

struct ModelDesc {
  std::string name;
  std::vector<ModelPart> parts;
  std::map<std::string, std::map<std::string, Color>> looks;

  int findPart(const std::string& name) const;
};

// Parses a model from YAML text; `file` names it in messages ("file:line: field: problem").
std::optional<ModelDesc> parseModel(const std::string& file, const std::string& text, std::string& error);
std::optional<ModelDesc> loadModelFile(const std::string& path, std::string& error);

// True for names that stay inside the models folder: letters, digits, '_' and '-'.
bool validModelName(const std::string& name);

}  // namespace mf::render
