#pragma once
// The loader's intermediate tree: every object of a scene, with its includes expanded, its field
// values still as document nodes and its references already resolved to plan indices.
#include <memory>
#include <mutex>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/type_info.h"
#include "engine/reflect/binding.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene_hooks.h"
#include "engine/scene/yaml_doc.h"

namespace mf::scene::detail {

struct ParsedFile {
  std::string path;
  DocNode root;
  const DocNode* objects = nullptr;  // the file's `objects:` list, when it has one
  // Every object list at the top of the file, `objects` among them, by key: includes name one
  // with `file.yaml#key`.
  std::vector<std::pair<std::string, const DocNode*>> lists;
  const DocNode* list(std::string_view key) const {
    for (const auto& [k, l] : lists)
      if (k == key) return l;
    return nullptr;
  }
  std::vector<LoadError> errors;     // found while parsing; reported on every load
  bool missing = false;              // could not be read; reported where it is included
};

// Parsed files by path and text. Data files do not change while the game runs, and the gameplay
// scene is loaded again for every mission, so a file whose text is unchanged is not parsed again.
class ParseCache {
public:
  std::shared_ptr<const ParsedFile> find(const std::string& path, const std::string& text) const;
  void store(const std::string& path, std::string text, std::shared_ptr<const ParsedFile> file);
  void clear();

private:
  mutable std::mutex mutex_;
  std::unordered_map<std::string, std::pair<std::string, std::shared_ptr<const ParsedFile>>> files_;
};

// Where a reference points: an object of the plan and, for component references, the index of
// one of its components. object -1 is the empty reference.
struct RefTarget {
  int object = -1;
  int component = -1;
  bool inScene = false;  // a template's path into the scene it is placed in, resolved there
};

struct BindingTarget {
  Binding proto;  // type, method and argument; the target is set at build
  int object = -1;
  int argObject = -1;  // an object argument, set at build too
  bool targetInScene = false;  // as RefTarget::inScene, for each of the two paths
  bool argInScene = false;
  bool inScene() const { return targetInScene || argInScene; }
};

struct FieldPlan {
  const FieldInfo* field = nullptr;
  const DocNode* value = nullptr;
  const std::string* file = nullptr;
  std::vector<RefTarget> refs;          // reference fields, one per element for lists
  std::vector<BindingTarget> bindings;  // binding fields, one per element for lists
  // Copied from a template, whose paths were resolved on their own, except those into the scene.
  bool resolved = false;
  // Where the template holding this field was placed, once it has paths into the scene: a path that
  // does not resolve there is the placing entry's problem.
  const std::string* placedIn = nullptr;
  int placedAt = 0;
};

struct ComponentPlan {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  int line = 0;
  std::vector<FieldPlan> fields;
};

struct ObjectPlan {
  std::string name;
  std::string tag = "Untagged";
  std::string path;
  int layer = 0;
  bool active = true;
  bool isStatic = false;
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::one();
  int parent = -1;
  int depth = 0;
  std::vector<int> children;
  std::vector<ComponentPlan> components;
  const std::string* file = nullptr;
  int line = 0;
};

struct Plan {
  std::vector<std::shared_ptr<const ParsedFile>> files;  // kept alive: field plans point into them
  std::vector<ObjectPlan> objects;                 // parents before children
  std::vector<int> roots;
  Parameters used;  // the include parameters the plan's includes named, with their values
};

}  // namespace mf::scene::detail
