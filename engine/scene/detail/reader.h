#pragma once
// Reader: the checking stage of the loader. It parses a file and everything it includes or
// instances (independent files in parallel), expands the includes and template instances into one
// plan, test-parses every value, and resolves every reference and binding against the plan. Each
// problem becomes one LoadError.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/asset_registry.h"
#include "engine/scene/detail/scene_plan.h"
#include "engine/scene/file_source.h"
#include "engine/scene/load_error.h"

namespace mf {
class World;
class Scene;
class Component;
}  // namespace mf

namespace mf::scene::detail {

class Reader {
public:
  // `params` gives the values of include parameters; null checks every file that fits instead,
  // except for a parameter whose files are alternatives: that takes the value in `checkValues`, or
  // its first file, and puts every value that fits into `alternativesSeen`.
  Reader(World& world, const FileSource& files, const AssetRegistry& assets, ParseCache* cache, LoadErrors& errors,
         const std::function<void(float)>& progress, const Parameters* params = nullptr,
         const Parameters* checkValues = nullptr,
         std::map<std::string, std::vector<std::string>, std::less<>>* alternativesSeen = nullptr);
  ~Reader();

  // Null when anything was wrong.
  std::unique_ptr<Plan> run(const std::string& path);

private:
  void parseAll(const std::string& path);
  // The files an include entry names (one, or every file that fits its parameter when checking)
  // and the object list it takes from them. Empty with `error` when the entry is wrong.
  std::vector<std::string> includeFiles(std::string_view text, std::string& list, std::string& error);
  void readList(const DocNode& list, int parent, const ParsedFile& file, std::vector<std::string>& includeStack);
  void readObject(const DocNode& node, int parent, const ParsedFile& file, std::vector<std::string>& includeStack);
  void readTransform(const DocNode& node, int object, const std::string& file);
  void readComponents(const DocNode& node, int object, const std::string& file);
  void readFields(const DocNode& fields, int object, ComponentPlan& c, const std::string& file);
  // The registered component check of c's type, if any, over c's values as they stand; a problem
  // is reported in the file the value came from.
  void checkComponent(int object, const ComponentPlan& c, const std::string& file);
  // One field value, test-parsed; it replaces the component's earlier value of that field, if any.
  void readField(const std::string& key, int keyLine, const DocNode& v, int object, ComponentPlan& c,
                 const std::string& file);
  const TypeInfo* findType(const std::string& name);
  Component& scratch(const TypeInfo& type);
  const std::string& pathOf(int object) const;

  // scene_instance.cpp
  void readInstance(const DocNode& node, int parent, const ParsedFile& file, std::vector<std::string>& stack);
  // One copy of the template at `path`, the entry's path with its parameter filled in.
  void placeInstance(const DocNode& node, const std::string& path, int parent, const ParsedFile& file,
                     std::vector<std::string>& stack);
  // The template file read and resolved on its own, once per load; null when it has problems.
  const Plan* templatePlan(const std::string& path, std::vector<std::string>& stack);
  int spliceTemplate(const Plan& t, int parent, const std::string& name, const ParsedFile& file, int line);
  void readOverrides(const DocNode& set, int root, const std::string& file);
  void readAdditions(const DocNode& add, int root, const ParsedFile& file, std::vector<std::string>& stack);
  int findBelow(int root, std::string_view path, std::string& problem);

  // scene_resolve.cpp
  void resolveAll();
  void resolveField(int object, const ComponentPlan& c, FieldPlan& f);
  bool resolveRef(int from, const FieldCodec& codec, const DocNode& v, RefTarget& out, std::string& error);
  // `copied`: the binding as copied from a template, whose paths other than those into the scene
  // are resolved already.
  bool resolveBinding(int from, const DocNode& v, BindingTarget& out, std::string& error, std::string& field,
                      const BindingTarget* copied);
  int resolvePath(int from, std::string_view path, std::string& error);
  // While a template is read on its own: whether a path names the scene the template will be
  // placed in (an absolute path from a root other than the template's).
  bool intoScene(std::string_view path) const;

  void error(const std::string& file, int line, std::string objectPath, std::string field, std::string message);
  void error(int object, int line, std::string field, std::string message);
  void error(const std::string& file, int object, int line, std::string field, std::string message);

  World& world_;
  const FileSource& files_;
  const AssetRegistry& assets_;
  LoadErrors& errors_;
  // Held by value: a check passes no progress at all, as a temporary that would not outlive the
  // constructor.
  std::function<void(float)> progress_;
  std::unique_ptr<Plan> plan_;
  ParseCache* cache_;
  const Parameters* params_;
  const Parameters* checkValues_;
  std::map<std::string, std::vector<std::string>, std::less<>>* alternativesSeen_;
  std::unordered_map<std::string, const ParsedFile*> byPath_;
  std::unordered_map<std::string, std::unique_ptr<Plan>> templates_;  // null: the template has problems
  std::unique_ptr<Scene> scratchScene_;
  std::unordered_map<const TypeInfo*, Component*> scratch_;
  std::unordered_map<std::string, const TypeInfo*> types_;  // the registry locks; a load asks often
  bool tooMany_ = false;
  bool inTemplate_ = false;  // the plan being read is a template's, read on its own
};

}  // namespace mf::scene::detail
