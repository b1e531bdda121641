#pragma once
// Reader: the checking stage of the loader. It parses a file and its includes (independent files
// in parallel), expands the includes into one plan, test-parses every value, and resolves every
// reference and binding against the plan. Each problem becomes one LoadError.
#include <functional>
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
  Reader(World& world, const FileSource& files, const AssetRegistry& assets, ParseCache* cache, LoadErrors& errors,
         const std::function<void(float)>& progress);
  ~Reader();

  // Null when anything was wrong.
  std::unique_ptr<Plan> run(const std::string& path);

private:
  void parseAll(const std::string& path);
  void readList(const DocNode& list, int parent, const ParsedFile& file, std::vector<std::string>& includeStack);
  void readObject(const DocNode& node, int parent, const ParsedFile& file, std::vector<std::string>& includeStack);
  void readTransform(const DocNode& node, ObjectPlan& o);
  void readComponents(const DocNode& node, int object);
  void readFields(const DocNode& fields, int object, ComponentPlan& c);
  Component& scratch(const TypeInfo& type);

  // scene_resolve.cpp
  void resolveAll();
  void resolveField(int object, const ComponentPlan& c, FieldPlan& f);
  bool resolveRef(int from, const FieldCodec& codec, const DocNode& v, RefTarget& out, std::string& error);
  bool resolveBinding(int from, const DocNode& v, BindingTarget& out, std::string& error, std::string& field);
  int resolvePath(int from, std::string_view path, std::string& error);

  void error(const std::string& file, int line, std::string objectPath, std::string field, std::string message);
  void error(int object, int line, std::string field, std::string message);

  World& world_;
  const FileSource& files_;
  const AssetRegistry& assets_;
  LoadErrors& errors_;
  const std::function<void(float)>& progress_;
  std::unique_ptr<Plan> plan_;
  ParseCache* cache_;
  std::unordered_map<std::string, const ParsedFile*> byPath_;
  std::unique_ptr<Scene> scratchScene_;
  std::unordered_map<const TypeInfo*, Component*> scratch_;
  std::unordered_map<std::string, const TypeInfo*> types_;  // the registry locks; a load asks often
  bool tooMany_ = false;
};

}  // namespace mf::scene::detail
