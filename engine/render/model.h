#pragma once
// Models for the renderer: the description read by the one model reader (engine/scene/model_file.h,
// where the file format is written down), loaded from a file, and its shapes and materials as the
// renderer's own.
#include <optional>
#include <string>

#include "engine/render/frame.h"
#include "engine/render/mesh.h"
#include "engine/scene/model_file.h"

namespace mf::render {

using mf::ModelDesc;
using mf::ModelPart;

// Parses a model from YAML text; `file` names it in messages ("file:line: part: field: problem",
// the first problem when there are several).
std::optional<ModelDesc> parseModel(const std::string& file, const std::string& text, std::string& error);
std::optional<ModelDesc> loadModelFile(const std::string& path, std::string& error);

// A part's shape; only for parts that have one.
Primitive primitiveOf(PrimitiveShape shape);
Material materialOf(ModelMaterial material);

// True for names that stay inside the models folder: letters, digits, '_' and '-'.
bool validModelName(const std::string& name);

}  // namespace mf::render
