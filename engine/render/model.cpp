/*
 * Reads a model file whole, parses its text through the reader in mf, and converts shapes and
 * materials by plain casts, with failures returned as nullopt and a message in `error`.
 */
#include "engine/render/model.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace mf::render {

// The casts below keep the number unchanged, so a shape added to one enum needs the same place in
// the other.
static_assert(static_cast<int>(PrimitiveShape::Bevel) == static_cast<int>(Primitive::Bevel) &&
                  static_cast<int>(PrimitiveShape::None) == kPrimitiveCount,
              "the model file's shapes are the renderer's primitives, in order");
static_assert(static_cast<int>(ModelMaterial::Transparent) == static_cast<int>(Material::Transparent));

Primitive primitiveOf(PrimitiveShape shape) { return static_cast<Primitive>(shape); }
Material materialOf(ModelMaterial material) { return static_cast<Material>(material); }

std::optional<ModelDesc> parseModel(const std::string& file, const std::string& text, std::string& error) {
  ModelDesc model;
  scene::LoadErrors errors;
  if (mf::parseModel(file, text, model, errors)) return model;
  // Relies on the reader having recorded at least one error whenever it returns false.
  error = errors.front().format();
  return std::nullopt;
}

std::optional<ModelDesc> loadModelFile(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot read the model file";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parseModel(path, text.str(), error);
}

bool validModelName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  // isalnum is undefined for negative values, hence the cast. Dots and slashes fail, so ".." is no
  // name.
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

}  // namespace mf::render
