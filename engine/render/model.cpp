#include "engine/render/model.h"

#include <yaml-cpp/yaml.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/reflect/enum_names.h"

namespace mf::render {
namespace {

struct ParseError {
  std::string message;
};

[[noreturn]] void fail(const std::string& file, const YAML::Node& at, const std::string& field, const std::string& what) {
  std::string line = at.Mark().is_null() ? "?" : std::to_string(at.Mark().line + 1);
  throw ParseError{file + ":" + line + ": " + field + ": " + what};
}

float number(const std::string& file, const YAML::Node& n, const std::string& field) {
  float v = 0;
  if (!n.IsScalar() || !YAML::convert<float>::decode(n, v) || !std::isfinite(v)) fail(file, n, field, "expected a number");
  return v;
}

Vec3 vec3(const std::string& file, const YAML::Node& n, const std::string& field) {
  if (!n.IsSequence() || n.size() != 3) fail(file, n, field, "expected [x, y, z]");
  return {number(file, n[0], field), number(file, n[1], field), number(file, n[2], field)};
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Color color(const std::string& file, const YAML::Node& n, const std::string& field) {
  if (n.IsSequence() && (n.size() == 3 || n.size() == 4)) {
    Color c{number(file, n[0], field), number(file, n[1], field), number(file, n[2], field), 1};
    if (n.size() == 4) c.a = number(file, n[3], field);
    for (float v : {c.r, c.g, c.b, c.a})
      if (v < 0 || v > 1) fail(file, n, field, "colour channels lie in 0..1");
    return c;
  }
  std::string s = n.IsScalar() ? n.Scalar() : "";
  if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
    float ch[4] = {1, 1, 1, 1};
    bool ok = true;
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
      int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
      ok &= hi >= 0 && lo >= 0;
      ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (ok) return {ch[0], ch[1], ch[2], ch[3]};
  }
  fail(file, n, field, "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b]");
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

ModelPart part(const std::string& file, const YAML::Node& n, const ModelDesc& model, int index) {
  const std::string where = "parts[" + std::to_string(index) + "]";
  if (!n.IsMap()) fail(file, n, where, "expected a map of part fields");
  ModelPart p;
  static const std::set<std::string> known = {"name", "parent", "shape", "position", "rotation", "size",
                                              "offset", "color", "material"};
  for (const auto& kv : n) {
    std::string key = kv.first.as<std::string>();
    if (!known.count(key)) fail(file, kv.first, where + "." + key, "unknown field");
  }
  if (!n["name"] || !n["name"].IsScalar() || n["name"].Scalar().empty()) fail(file, n, where + ".name", "every part needs a name");
  p.name = n["name"].Scalar();
  if (model.findPart(p.name) >= 0) fail(file, n["name"], where + ".name", "a second part named \"" + p.name + "\"");
  if (const auto& v = n["parent"]) {
    p.parent = model.findPart(v.IsScalar() ? v.Scalar() : "");
    if (p.parent < 0) fail(file, v, where + ".parent", "names no part listed before this one");
  }
  if (const auto& v = n["shape"]) {
    std::string s = v.IsScalar() ? lower(v.Scalar()) : "";
    if (s == "none") {
      p.hasShape = false;
    } else {
      bool found = false;
      for (int i = 0; i < kPrimitiveCount; ++i)
        if (lower(std::string(EnumNames<Primitive>::names[i])) == s) p.shape = static_cast<Primitive>(i), found = true;
      if (!found) fail(file, v, where + ".shape", "unknown shape \"" + (v.IsScalar() ? v.Scalar() : std::string()) + "\"");
    }
  }
  if (const auto& v = n["position"]) p.position = vec3(file, v, where + ".position");
  if (const auto& v = n["rotation"]) p.rotation = vec3(file, v, where + ".rotation");
  if (const auto& v = n["size"]) {
    p.size = vec3(file, v, where + ".size");
    if (p.size.x < 0 || p.size.y < 0 || p.size.z < 0) fail(file, v, where + ".size", "sizes are not negative");
  }
  if (const auto& v = n["offset"]) p.offset = vec3(file, v, where + ".offset");
  if (const auto& v = n["color"]) p.color = color(file, v, where + ".color");
  if (const auto& v = n["material"]) {
    std::string s = v.IsScalar() ? lower(v.Scalar()) : "";
    if (s == "lit") p.material = Material::Lit;
    else if (s == "unlit") p.material = Material::Unlit;
    else if (s == "transparent") p.material = Material::Transparent;
    else fail(file, v, where + ".material", "expected lit, unlit or transparent");
  }
  return p;
}

}  // namespace

int ModelDesc::findPart(const std::string& n) const {
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].name == n) return static_cast<int>(i);
  return -1;
}

std::optional<ModelDesc> parseModel(const std::string& file, const std::string& text, std::string& error) {
  try {
    YAML::Node root = YAML::Load(text);
    if (!root.IsMap()) fail(file, root, "model", "expected a map with a parts list");
    ModelDesc m;
    for (const auto& kv : root) {
      std::string key = kv.first.as<std::string>();
      if (key != "parts" && key != "looks" && key != "name") fail(file, kv.first, key, "unknown field");
    }
    if (root["name"]) m.name = root["name"].as<std::string>();
    const YAML::Node parts = root["parts"];
    if (!parts || !parts.IsSequence() || parts.size() == 0) fail(file, parts ? parts : root, "parts", "expected a list of parts");
    for (std::size_t i = 0; i < parts.size(); ++i) m.parts.push_back(part(file, parts[i], m, static_cast<int>(i)));
    if (const YAML::Node looks = root["looks"]) {
      if (!looks.IsMap()) fail(file, looks, "looks", "expected a map of look names");
      for (const auto& look : looks) {
        std::string name = look.first.as<std::string>();
        if (!look.second.IsMap()) fail(file, look.second, "looks." + name, "expected a map of part colours");
        m.looks[name];  // a look may keep every colour as it is
        for (const auto& pc : look.second) {
          std::string partName = pc.first.as<std::string>();
          if (m.findPart(partName) < 0) fail(file, pc.first, "looks." + name + "." + partName, "names no part");
          m.looks[name][partName] = color(file, pc.second, "looks." + name + "." + partName);
        }
      }
    }
    return m;
  } catch (const ParseError& e) {
    error = e.message;
  } catch (const YAML::Exception& e) {
    error = file + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
  }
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
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

}  // namespace mf::render
