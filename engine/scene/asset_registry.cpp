#include "engine/scene/asset_registry.h"

#include <algorithm>

#include "engine/reflect/codec.h"
#include "engine/scene/yaml_doc.h"

namespace mf {
namespace {
constexpr std::string_view kShapeNames[] = {"box", "sphere", "cylinder", "capsule", "plane", "cone", "wedge", "none"};
constexpr std::string_view kMaterialNames[] = {"lit", "unlit", "transparent"};
}

std::string_view primitiveShapeName(PrimitiveShape s) { return kShapeNames[static_cast<std::size_t>(s)]; }

int ModelAsset::findPart(std::string_view name) const {
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].name == name) return static_cast<int>(i);
  return -1;
}

bool readModel(const std::string& path, std::string_view text, ModelAsset& out, scene::LoadErrors& errors) {
  using scene::DocNode;
  const std::size_t before = errors.size();
  auto error = [&](int line, std::string part, std::string field, std::string message) {
    errors.push_back({path, line, std::move(part), std::move(field), std::move(message)});
  };
  DocNode root;
  scene::DocError docError;
  if (!scene::parseYaml(text, root, docError)) {
    error(docError.line, "", "", docError.message);
    return false;
  }
  if (root.isMap())
    for (std::size_t i = 0; i < root.keys.size(); ++i)
      if (root.keys[i] != "name" && root.keys[i] != "parts" && root.keys[i] != "looks")
        error(root.keyLines[i], "", root.keys[i], "expected name, parts or looks, found \"" + root.keys[i] + "\"");
  if (const DocNode* looks = root.isMap() ? root.find("looks") : nullptr; looks && !looks->isMap())
    error(looks->line, "", "looks", "expected a map of looks by name, found " + looks->describe());
  const DocNode* parts = root.isMap() ? root.find("parts") : nullptr;
  if (!parts || !parts->isSequence() || parts->items.empty()) {
    error(root.line, "", "parts", "expected a list of parts, found " + (parts ? parts->describe() : "none"));
    return false;
  }
  std::vector<std::string> parentNames;
  std::vector<int> partLines;
  for (const DocNode& p : parts->items) {
    ModelPart part;
    std::string parentName;
    if (!p.isMap()) {
      error(p.line, "", "parts", "expected a part (a map with name and shape), found " + p.describe());
      continue;
    }
    const DocNode* name = p.find("name");
    if (!name || !name->isScalar() || name->text.empty()) {
      error(p.line, "", "name", "expected a part name, found " + (name ? name->describe() : "none"));
      continue;
    }
    part.name = name->text;
    if (out.findPart(part.name) >= 0) error(name->line, part.name, "name", "expected a unique part name, found it twice");
    bool sawShape = false;
    for (std::size_t i = 0; i < p.keys.size(); ++i) {
      const std::string& key = p.keys[i];
      const DocNode& v = p.items[i];
      std::string text = v.text;
      if (v.isSequence()) {
        text.clear();
        for (const DocNode& item : v.items) text += (item.isScalar() ? item.text : std::string("?")) + " ";
      }
      auto floats = [&](float* dst, int n, const char* what) {
        if (!reflect::parseFloats(text, dst, n))
          error(v.line, part.name, key, std::string("expected ") + what + ", found " + v.describe());
      };
      if (key == "name") {
      } else if (key == "shape") {
        auto it = std::find(std::begin(kShapeNames), std::end(kShapeNames), v.text);
        if (!v.isScalar() || it == std::end(kShapeNames))
          error(v.line, part.name, key, "expected one of box sphere cylinder capsule plane cone wedge none, found " + v.describe());
        else
          part.shape = static_cast<PrimitiveShape>(it - std::begin(kShapeNames));
        sawShape = true;
      } else if (key == "position") {
        floats(&part.position.x, 3, "three numbers");
      } else if (key == "size" || key == "scale") {
        floats(&part.scale.x, 3, "three numbers");
      } else if (key == "offset") {
        Vec3 offset;
        floats(&offset.x, 3, "three numbers");
      } else if (key == "material") {
        if (!v.isScalar() || std::find(std::begin(kMaterialNames), std::end(kMaterialNames), v.text) == std::end(kMaterialNames))
          error(v.line, part.name, key, "expected one of lit unlit transparent, found " + v.describe());
      } else if (key == "rotation") {
        Vec3 euler;
        if (reflect::parseFloats(text, &euler.x, 3)) part.rotation = Quat::fromEulerDegrees(euler);
        else error(v.line, part.name, key, "expected three Euler angles in degrees, found " + v.describe());
      } else if (key == "color") {
        if (!v.isScalar() || !reflect::parseColor(v.text, part.color))
          error(v.line, part.name, key, "expected a colour (#RRGGBB, #RRGGBBAA or r g b a), found " + v.describe());
      } else if (key == "parent") {
        parentName = v.text;
      } else {
        error(p.keyLines[i], part.name, key,
              "expected one of name shape position rotation size offset color material parent, found \"" + key + "\"");
      }
    }
    if (!sawShape) error(p.line, part.name, "shape", "expected a shape, found none");
    out.parts.push_back(part);
    parentNames.push_back(parentName);
    partLines.push_back(p.line);
  }
  for (std::size_t i = 0; i < out.parts.size(); ++i) {
    if (parentNames[i].empty()) continue;
    int parent = out.findPart(parentNames[i]);
    // Parents must come first, which also rules out cycles.
    if (parent < 0 || parent >= static_cast<int>(i))
      error(partLines[i], out.parts[i].name, "parent",
            "expected the name of a part listed above, found \"" + parentNames[i] + "\"");
    else
      out.parts[i].parent = parent;
  }
  return errors.size() == before;
}

void AssetRegistry::scan(const scene::FileSource& files, scene::LoadErrors& errors) {
  for (int k = 0; k < static_cast<int>(AssetKind::kCount); ++k) {
    const auto kind = static_cast<AssetKind>(k);
    for (const std::string& path : files.list(assetFolder(kind), "")) {
      if (!assetExtensionFits(kind, path)) continue;
      switch (kind) {
        case AssetKind::Model: {
          std::string text, error;
          ModelAsset model;
          if (!files.read(path, text, error)) errors.push_back({path, 0, "", "", error});
          else if (readModel(path, text, model, errors)) add(path, std::move(model));
          break;
        }
        case AssetKind::Sprite: add<SpriteAsset>(path); break;
        case AssetKind::Font: add<FontAsset>(path); break;
        case AssetKind::AudioClip: add<AudioClipAsset>(path); break;
        case AssetKind::AnimationController: add<AnimationControllerAsset>(path); break;
        case AssetKind::Template: add<TemplateAsset>(path); break;
        case AssetKind::kCount: break;
      }
    }
  }
}

bool AssetRegistry::contains(AssetKind kind, std::string_view path) const {
  auto it = entries_.find(std::string(path));
  return it != entries_.end() && it->second.kind == kind;
}

std::vector<std::string> AssetRegistry::paths(AssetKind kind) const {
  std::vector<std::string> out;
  for (const auto& [path, e] : entries_)
    if (e.kind == kind) out.push_back(path);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace mf
