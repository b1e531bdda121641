// Template instances. An entry `- instance: templates/x.yaml` in an object list puts a copy of
// the template's one root object there, optionally renamed, retagged, moved and switched off, with field
// overrides (`set:`) and extra components and children (`add:`).
//
// The template is read and resolved as a file of its own, once per load, so that its paths mean
// what they mean when the template is checked alone (`/Root/...` starts at its root). It is then
// copied into the plan with its references shifted to the copy, as instantiate does at run time.
// An absolute path from any other root names the scene the instance is placed in (every zone
// points at the one HUD wait bar and the player's car), so it is resolved and checked there, and
// a path that does not resolve is reported at the instance entry.
// Overrides and additions belong to the including file: their lines are that file's, and their
// paths resolve from where the instance is placed (`../Zone2` is a sibling of the instance).
#include <algorithm>
#include <utility>

#include "engine/reflect/codec.h"
#include "engine/scene/asset.h"
#include "engine/scene/detail/reader.h"
#include "engine/scene/scene_loader.h"

namespace mf::scene::detail {
namespace {

constexpr std::string_view kInstanceKeys = "instance name tag transform active set add";

bool isInstanceKey(std::string_view key) {
  for (std::string_view rest = kInstanceKeys; !rest.empty();) {
    const std::size_t space = rest.find(' ');
    if (rest.substr(0, space) == key) return true;
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
  }
  return false;
}

std::string chain(const std::vector<std::string>& stack, const std::string& last) {
  std::string text;
  for (const auto& s : stack) text += s + " -> ";
  return text + last;
}

}  // namespace

void Reader::readInstance(const DocNode& node, int parent, const ParsedFile& file, std::vector<std::string>& stack) {
  const std::string parentPath = pathOf(parent);
  const DocNode& inst = *node.find("instance");
  if (!inst.isScalar()) {
    error(file.path, inst.line, parentPath, "instance", "expected a template path, found " + inst.describe());
    return;
  }
  for (std::size_t k = 0; k < node.keys.size(); ++k)
    if (!isInstanceKey(node.keys[k]))
      error(file.path, node.keyLines[k], parentPath, node.keys[k],
            "expected one of " + std::string(kInstanceKeys) + ", found \"" + node.keys[k] + "\"");
  // A template named through a parameter ({level}) is chosen the way an include's file is: by the
  // value the scene is loaded with, and when checking, every template that fits, each in its place.
  std::string list, pathError;
  const std::vector<std::string> paths = includeFiles(inst.text, list, pathError);
  if (pathError.empty() && inst.text.find('#') != std::string::npos)
    pathError = "expected a template path without #list, found \"" + inst.text + "\"";
  if (!pathError.empty()) {
    error(file.path, inst.line, parentPath, "instance", pathError);
    return;
  }
  for (const std::string& path : paths) placeInstance(node, path, parent, file, stack);
}

void Reader::placeInstance(const DocNode& node, const std::string& path, int parent, const ParsedFile& file,
                           std::vector<std::string>& stack) {
  const std::string parentPath = pathOf(parent);
  const DocNode& inst = *node.find("instance");
  if (!path.starts_with(assetFolder(AssetKind::Template))) {
    error(file.path, inst.line, parentPath, "instance",
          "expected a template under data/" + std::string(assetFolder(AssetKind::Template)) + ", found \"" + path + "\"");
    return;
  }
  if (std::find(stack.begin(), stack.end(), path) != stack.end()) {
    error(file.path, inst.line, parentPath, "instance",
          "expected templates and includes without a cycle, found " + chain(stack, path));
    return;
  }
  if (static_cast<int>(stack.size()) > kMaxIncludeDepth) {
    error(file.path, inst.line, parentPath, "instance",
          "expected includes and instances at most " + std::to_string(kMaxIncludeDepth) + " deep, found more");
    return;
  }
  auto parsed = byPath_.find(path);
  if (parsed == byPath_.end()) return;
  if (parsed->second->missing) {
    error(file.path, inst.line, parentPath, "instance", parsed->second->errors.front().message);
    return;
  }
  const Plan* t = templatePlan(path, stack);
  if (!t) return;  // its problems are reported with the template's own lines

  std::string name = t->objects.front().name;
  if (const DocNode* n = node.find("name")) {
    if (n->isScalar() && !n->text.empty() && n->text.find_first_of("/#") == std::string::npos)
      name = n->text;
    else
      error(file.path, n->line, parentPath, "name", "expected a name without '/' or '#', found " + n->describe());
  }
  const int root = spliceTemplate(*t, parent, name, file, node.line);
  if (root < 0) return;
  if (const DocNode* v = node.find("tag")) {
    // One template serves several roles that the game tells apart by tag (a counted enemy or an
    // extra one), so the entry may retag the copy's root.
    if (v->isScalar() && !v->text.empty()) plan_->objects[static_cast<std::size_t>(root)].tag = v->text;
    else error(file.path, root, v->line, "tag", "expected a tag, found " + v->describe());
  }
  if (const DocNode* v = node.find("transform")) readTransform(*v, root, file.path);
  if (const DocNode* v = node.find("active")) {
    if (!v->isScalar() || !reflect::parseBool(v->text, plan_->objects[static_cast<std::size_t>(root)].active))
      error(file.path, root, v->line, "active", "expected true or false, found " + v->describe());
  }
  // Additions first, so that an override may address what was added.
  if (const DocNode* v = node.find("add")) readAdditions(*v, root, file, stack);
  if (const DocNode* v = node.find("set")) readOverrides(*v, root, file.path);
}

const Plan* Reader::templatePlan(const std::string& path, std::vector<std::string>& stack) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
  auto parsed = byPath_.find(path);
  if (parsed == byPath_.end() || !parsed->second->objects) return nullptr;  // reported already
  const std::size_t errorsBefore = errors_.size();
  std::unique_ptr<Plan> outer = std::move(plan_);
  plan_ = std::make_unique<Plan>();
  stack.push_back(path);
  readList(*parsed->second->objects, -1, *parsed->second, stack);
  stack.pop_back();
  const bool wasInTemplate = std::exchange(inTemplate_, true);
  if (!tooMany_) resolveAll();
  inTemplate_ = wasInTemplate;
  if (plan_->roots.size() != 1)
    error(path, 0, "", "objects",
          "expected one root object in a template file, found " + std::to_string(plan_->roots.size()));
  std::unique_ptr<Plan> t = std::move(plan_);
  plan_ = std::move(outer);
  if (errors_.size() != errorsBefore || tooMany_) t.reset();
  return (templates_[path] = std::move(t)).get();
}

int Reader::spliceTemplate(const Plan& t, int parent, const std::string& name, const ParsedFile& file, int line) {
  const std::string parentPath = pathOf(parent);
  const int baseDepth = parent < 0 ? 0 : plan_->objects[static_cast<std::size_t>(parent)].depth + 1;
  int deepest = 0;
  for (const ObjectPlan& o : t.objects) deepest = std::max(deepest, o.depth);
  if (baseDepth + deepest >= kMaxObjectDepth) {
    error(file.path, line, parentPath, "instance",
          "expected objects nested at most " + std::to_string(kMaxObjectDepth) + " deep, found more");
    return -1;
  }
  if (plan_->objects.size() + t.objects.size() > kMaxObjects) {
    error(file.path, line, parentPath, "instance", "expected at most " + std::to_string(kMaxObjects) + " objects, found more");
    tooMany_ = true;
    return -1;
  }
  const int base = static_cast<int>(plan_->objects.size());
  const std::size_t rootPrefix = t.objects.front().path.size();  // "/TemplateRoot"
  for (const ObjectPlan& src : t.objects) {
    ObjectPlan o = src;
    o.parent = src.parent < 0 ? parent : src.parent + base;
    o.depth = src.depth + baseDepth;
    for (int& c : o.children) c += base;
    o.path = parentPath + "/" + name + src.path.substr(rootPrefix);
    for (ComponentPlan& c : o.components)
      for (FieldPlan& f : c.fields) {
        for (RefTarget& r : f.refs)
          if (r.object >= 0) r.object += base;
        for (BindingTarget& b : f.bindings) {
          if (b.object >= 0) b.object += base;
          if (b.argObject >= 0) b.argObject += base;
        }
        if (!f.resolved) {
          f.placedIn = &file.path;
          f.placedAt = line;
        }
      }
    plan_->objects.push_back(std::move(o));
  }
  ObjectPlan& root = plan_->objects[static_cast<std::size_t>(base)];
  root.name = name;
  root.file = &file.path;
  root.line = line;
  if (parent < 0)
    plan_->roots.push_back(base);
  else
    plan_->objects[static_cast<std::size_t>(parent)].children.push_back(base);
  return base;
}

int Reader::findBelow(int root, std::string_view path, std::string& problem) {
  const std::string_view trimmed = reflect::trim(path);
  if (trimmed.empty() || trimmed == ".") return root;
  const std::string whole = "/" + std::string(trimmed) + "/";
  if (trimmed.front() == '/' || whole.find("/../") != std::string::npos) {
    problem = "expected a path to a child inside the instance, found \"" + std::string(trimmed) + "\"";
    return -1;
  }
  return resolvePath(root, trimmed, problem);
}

void Reader::readOverrides(const DocNode& set, int root, const std::string& file) {
  if (set.isNull()) return;
  if (!set.isMap()) {
    error(file, root, set.line, "set", "expected a map of \"Child/Path#Type.field\": value, found " + set.describe());
    return;
  }
  for (std::size_t k = 0; k < set.keys.size(); ++k) {
    const std::string& key = set.keys[k];
    const int line = set.keyLines[k];
    const std::size_t hash = key.find('#');
    const std::size_t dot = hash == std::string::npos ? std::string::npos : key.find('.', hash);
    if (dot == std::string::npos || dot == hash + 1 || dot + 1 == key.size()) {
      error(file, root, line, "set",
            "expected a key Child/Path#Type.field (the path is empty for the instance itself), found \"" + key + "\"");
      continue;
    }
    std::string problem;
    const int object = findBelow(root, std::string_view(key).substr(0, hash), problem);
    if (object < 0) {
      error(file, root, line, key, problem);
      continue;
    }
    const std::string typeName = key.substr(hash + 1, dot - hash - 1);
    const std::string fieldName = key.substr(dot + 1);
    const TypeInfo* type = findType(typeName);
    if (!type) {
      error(file, object, line, typeName + "." + fieldName,
            "expected a registered component type, found \"" + typeName + "\"");
      continue;
    }
    ObjectPlan& o = plan_->objects[static_cast<std::size_t>(object)];
    auto c = std::find_if(o.components.begin(), o.components.end(),
                          [&](const ComponentPlan& cp) { return cp.type->isA(*type); });
    if (c == o.components.end()) {
      std::string has;
      for (const ComponentPlan& cp : o.components) has += " " + cp.type->name;
      error(file, object, line, typeName + "." + fieldName,
            "expected " + o.path + " to have a " + typeName + ", found " + (has.empty() ? " no components" : has.substr(1)));
      continue;
    }
    readField(fieldName, line, set.items[k], object, *c, file);
    checkComponent(object, *c, file);
  }
}

void Reader::readAdditions(const DocNode& add, int root, const ParsedFile& file, std::vector<std::string>& stack) {
  if (add.isNull()) return;
  if (!add.isMap()) {
    error(file.path, root, add.line, "add", "expected a map of components:, children: and Child/Path:, found " + add.describe());
    return;
  }
  auto addTo = [&](int object, const std::string& key, int keyLine, const DocNode& v) {
    if (key == "components") {
      readComponents(v, object, file.path);
    } else if (key == "children") {
      if (v.isSequence())
        readList(v, object, file, stack);
      else if (!v.isNull())
        error(file.path, object, v.line, "add.children", "expected a list of objects, found " + v.describe());
    } else {
      error(file.path, object, keyLine, "add." + key, "expected components or children, found \"" + key + "\"");
    }
  };
  for (std::size_t k = 0; k < add.keys.size(); ++k) {
    const std::string& key = add.keys[k];
    const DocNode& v = add.items[k];
    if (key == "components" || key == "children") {
      addTo(root, key, add.keyLines[k], v);
      continue;
    }
    // Any other key is a path to a child of the instance, holding what to add to that child.
    std::string problem;
    const int object = findBelow(root, key, problem);
    if (object < 0) {
      error(file.path, root, add.keyLines[k], "add." + key, problem);
      continue;
    }
    if (!v.isMap()) {
      error(file.path, object, v.line, "add." + key, "expected a map of components: and children:, found " + v.describe());
      continue;
    }
    for (std::size_t i = 0; i < v.keys.size(); ++i) addTo(object, v.keys[i], v.keyLines[i], v.items[i]);
  }
}

}  // namespace mf::scene::detail
