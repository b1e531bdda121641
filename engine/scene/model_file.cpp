/*
 * Parses a model's YAML into a ModelDesc: the name, then the parts in file order, then the looks
 * that recolour them. Reader records a problem and carries on, so one pass can report several;
 * parseModel gives up early only when the document or its parts list is unusable. Parts enter
 * partIndex_ as they are read, so looks must come after them. On failure the output may be partly
 * filled.
 */
#include "engine/scene/model_file.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/reflect/codec.h"
#include "engine/scene/yaml_doc.h"

namespace mf {
namespace {

using scene::DocNode;

// The position of a name is its PrimitiveShape value, cast in both directions, so this order must
// match the enum: "sphere" is 1.
constexpr std::string_view kShapeNames[] = {"box", "sphere", "cylinder", "capsule", "plane", "cone", "wedge", "bevel", "none"};
// The order must match ModelMaterial, since the index found here is cast to it.
constexpr std::string_view kMaterialNames[] = {"lit", "unlit", "transparent"};
constexpr std::string_view kPartKeys[] = {"name",   "parent", "shape", "position", "rotation",
                                          "size",   "offset", "color", "material"};

// Gives the index of the scalar's text in the table, or -1 for an unknown word or a node that is
// not a scalar; "transparent" in kMaterialNames gives 2.
template <std::size_t N>
int indexOf(const std::string_view (&names)[N], const DocNode& v) {
  if (!v.isScalar()) return -1;
  auto it = std::find(std::begin(names), std::end(names), v.text);
  return it == std::end(names) ? -1 : static_cast<int>(it - std::begin(names));
}

template <std::size_t N>
std::string listOf(const std::string_view (&names)[N]) {
  std::string out;
  for (std::string_view n : names) out.append(out.empty() ? "" : " ").append(n);
  return out;
}

class Reader {
public:
  Reader(const std::string& path, scene::LoadErrors& errors) : path_(path), errors_(errors) {}

  void error(int line, std::string part, std::string field, std::string message) {
    errors_.push_back({path_, line, std::move(part), std::move(field), std::move(message)});
  }

  // A list of `n` finite numbers.
  bool numbers(const DocNode& v, float* out, std::size_t n, const std::string& part, const std::string& field,
               const char* what) {
    bool ok = v.isSequence() && v.items.size() == n;
    // The loop stops at the first bad item, and runs only when the count is right, so the indexing
    // stays in range. Numbers go straight into out: [1, x, 3] leaves out[0] set to 1 and still
    // fails, with one error for the whole list.
    for (std::size_t i = 0; ok && i < n; ++i)
      ok = v.items[i].isScalar() && reflect::parseFloat(v.items[i].text, out[i]) && std::isfinite(out[i]);
    if (!ok) error(v.line, part, field, std::string("expected ") + what + ", found " + v.describe());
    return ok;
  }

  bool vec3(const DocNode& v, Vec3& out, const std::string& part, const std::string& field) {
    // Relies on x, y and z being adjacent floats, as numbers writes all three through the pointer
    // to x.
    return numbers(v, &out.x, 3, part, field, "a list of three numbers [x, y, z]");
  }

  bool color(const DocNode& v, Color& out, const std::string& part, const std::string& field) {
    if (v.isSequence() && (v.items.size() == 3 || v.items.size() == 4)) {
      // Parsing into a local leaves out unchanged unless every channel passes. A list of three
      // keeps Color's default alpha, which then goes through the same range check.
      Color c;
      if (!numbers(v, &c.r, v.items.size(), part, field, "a colour [r, g, b] or [r, g, b, a]")) return false;
      for (float ch : {c.r, c.g, c.b, c.a})
        if (ch < 0 || ch > 1) return error(v.line, part, field, "expected colour channels in 0..1, found " + v.describe()), false;
      out = c;
      return true;
    }
    // A list of any other length also ends up here and gets the general message below.
    if (v.isScalar() && v.text.starts_with('#') && reflect::parseColor(v.text, out)) return true;
    error(v.line, part, field, "expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]), found " + v.describe());
    return false;
  }

  // Part names to their index, so that a model of many parts reads in linear time.
  int findPart(const std::string& name) const {
    auto it = partIndex_.find(name);
    return it == partIndex_.end() ? -1 : it->second;
  }

  void part(const DocNode& p, ModelDesc& model) {
    if (!p.isMap()) return error(p.line, "", "parts", "expected a part (a map with a name), found " + p.describe());
    const DocNode* name = p.find("name");
    if (!name || !name->isScalar() || name->text.empty())
      return error(p.line, "", "name", "expected a part name, found " + (name ? name->describe() : "none"));
    ModelPart out;
    out.name = name->text;
    // A repeated name is reported but the part is still read, so that its other problems show up
    // in the same pass.
    if (findPart(out.name) >= 0) error(name->line, out.name, "name", "expected a unique part name, found it twice");
    for (std::size_t i = 0; i < p.keys.size(); ++i) {
      const std::string& key = p.keys[i];
      const DocNode& v = p.items[i];
      if (key == "name") {
      } else if (key == "parent") {
        // Only parts already stored can be found, so a parent's index is always lower than its
        // child's and no cycle can form. With "body" stored first, parent: body gives 0.
        out.parent = v.isScalar() ? findPart(v.text) : -1;
        if (out.parent < 0)
          error(v.line, out.name, key, "expected the name of a part listed above, found " + v.describe());
      } else if (key == "shape") {
        int s = indexOf(kShapeNames, v);
        if (s < 0) error(v.line, out.name, key, "expected one of " + listOf(kShapeNames) + ", found " + v.describe());
        else out.shape = static_cast<PrimitiveShape>(s);
      } else if (key == "position") {
        vec3(v, out.position, out.name, key);
      } else if (key == "rotation") {
        vec3(v, out.rotation, out.name, key);
      } else if (key == "offset") {
        vec3(v, out.offset, out.name, key);
      } else if (key == "size") {
        // The sign is tested only after the three numbers parse, so a malformed size gives one
        // error, not two. Zero is allowed.
        if (vec3(v, out.size, out.name, key) && (out.size.x < 0 || out.size.y < 0 || out.size.z < 0))
          error(v.line, out.name, key, "expected sizes of 0 or more, found " + v.describe());
      } else if (key == "color") {
        color(v, out.color, out.name, key);
      } else if (key == "material") {
        int m = indexOf(kMaterialNames, v);
        if (m < 0) error(v.line, out.name, key, "expected one of " + listOf(kMaterialNames) + ", found " + v.describe());
        else out.material = static_cast<ModelMaterial>(m);
      } else {
        error(p.keyLines[i], out.name, key, "expected one of " + listOf(kPartKeys) + ", found \"" + key + "\"");
      }
    }
    // This must come before the push: the current count is the index the part is about to get, and
    // out.name is still intact. For a repeated name emplace keeps the first index.
    partIndex_.emplace(out.name, static_cast<int>(model.parts.size()));
    model.parts.push_back(std::move(out));
  }

  void looks(const DocNode& looks, ModelDesc& model) {
    if (!looks.isMap()) return error(looks.line, "", "looks", "expected a map of looks by name, found " + looks.describe());
    for (std::size_t i = 0; i < looks.keys.size(); ++i) {
      const std::string field = "looks." + looks.keys[i];
      const DocNode& look = looks.items[i];
      if (!look.isMap()) {
        error(look.line, "", field, "expected a map of part colours, found " + look.describe());
        continue;
      }
      auto& colours = model.looks[looks.keys[i]];  // a look may keep every colour as it is
      for (std::size_t k = 0; k < look.keys.size(); ++k) {
        const std::string& partName = look.keys[k];
        // An unknown part is reported at its key's line and skipped, while the look's other
        // colours are still read.
        if (findPart(partName) < 0) {
          error(look.keyLines[k], partName, field, "expected the name of a part, found \"" + partName + "\"");
          continue;
        }
        Color c;
        if (color(look.items[k], c, partName, field)) colours[partName] = c;
      }
    }
  }

private:
  // Both references are borrowed, so the path and the error list must outlive the Reader.
  const std::string& path_;
  scene::LoadErrors& errors_;
  std::unordered_map<std::string, int> partIndex_;
};

}  // namespace

// The value indexes the table unchecked, so it must be a shape that has a name there.
std::string_view primitiveShapeName(PrimitiveShape s) { return kShapeNames[static_cast<std::size_t>(s)]; }

// Searches the parts in order, as Reader's name map does not outlive the parse. Gives the first
// match, or -1.
int ModelDesc::findPart(std::string_view n) const {
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].name == n) return static_cast<int>(i);
  return -1;
}

bool parseModel(const std::string& path, std::string_view text, ModelDesc& out, scene::LoadErrors& errors) {
  // The list may already hold problems from other files, so success means that it did not grow:
  // three errors before and three after is a good model.
  const std::size_t before = errors.size();
  Reader r(path, errors);
  DocNode root;
  scene::DocError docError;
  if (!scene::parseYaml(text, root, docError)) {
    r.error(docError.line, "", "", docError.message);
    return false;
  }
  if (!root.isMap()) {
    r.error(root.line, "", "", "expected a model (a map with a parts list), found " + root.describe());
    return false;
  }
  // This pass takes the name and reports unknown keys. Parts and looks are fetched by key
  // afterwards, so a file may list looks above parts.
  for (std::size_t i = 0; i < root.keys.size(); ++i) {
    const std::string& key = root.keys[i];
    const DocNode& v = root.items[i];
    if (key == "name") {
      if (v.isScalar()) out.name = v.text;
      else r.error(v.line, "", key, "expected a name, found " + v.describe());
    } else if (key != "parts" && key != "looks") {
      r.error(root.keyLines[i], "", key, "expected name, parts or looks, found \"" + key + "\"");
    }
  }
  const DocNode* parts = root.find("parts");
  if (!parts || !parts->isSequence() || parts->items.empty()) {
    r.error(parts ? parts->line : root.line, "", "parts", "expected a list of parts, found " + (parts ? parts->describe() : "none"));
    return false;
  }
  // Checked before any part is read, so an oversized list costs one error and no further work.
  if (parts->items.size() > kMaxModelParts) {
    r.error(parts->line, "", "parts",
            "expected at most " + std::to_string(kMaxModelParts) + " parts, found " + std::to_string(parts->items.size()));
    return false;
  }
  for (const DocNode& p : parts->items) r.part(p, out);
  if (const DocNode* looks = root.find("looks")) r.looks(*looks, out);
  return errors.size() == before;
}

}  // namespace mf
