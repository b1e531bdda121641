#pragma once
// What the game adds to the loader, registered once at start-up by static initialisers:
//
//   file blocks      top-level keys of data files that the game reads itself (a level file's
//                    `mission:`). The loader accepts them beside the object lists and lets the
//                    game check them, so their problems come out as file:line errors like any other.
//   parameters       `{name}` in an include path (`levels/level{level}.yaml`), whose value the game
//                    gives when a scene load is asked for. `--check` includes every file that fits,
//                    or, for a parameter whose files are alternatives, checks the scene once per file.
//   component checks values of one component that must agree with each other or with an asset.
//   build steps      run after a loaded scene is built and before it goes live, with the
//                    parameters its includes used: they fill what the game derives from data files.
//
// Registration happens before main; the getters are safe on any thread afterwards.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/file_source.h"
#include "engine/scene/load_error.h"
#include "engine/scene/yaml_doc.h"

namespace mf {
class AssetRegistry;
class Scene;
}

namespace mf::scene {

using Parameters = std::map<std::string, std::string, std::less<>>;

using BlockCheck = std::function<void(const DocNode& block, const std::string& file, LoadErrors& errors)>;
void registerFileBlock(std::string key, BlockCheck check);
const BlockCheck* findFileBlock(std::string_view key);

// `current` runs on the main thread when a scene load is asked for. The files of a parameter fit
// together (a level file each brings its own objects), so a check includes them all at once; the
// files of one registered with `alternatives` replace one another (a district each lays the same
// ground under its own names), so a check reads the scene once with each of them.
enum class ParameterFiles { Together, Alternatives };
void registerParameter(std::string name, std::function<std::string()> current,
                       ParameterFiles files = ParameterFiles::Together);
Parameters currentParameters();
bool isAlternativeParameter(std::string_view name);

// A check of one component's values together, for what no single field can say (a model's look
// must be one of that model's). `valueOf` gives a field as written in the file, or null; `report`
// adds a problem at a field and line. It runs as the component is read, in checks and loads alike.
using FieldLookup = std::function<const DocNode*(std::string_view field)>;
using ReportProblem = std::function<void(const std::string& field, int line, std::string message)>;
using ComponentCheck = std::function<void(const FieldLookup& valueOf, const AssetRegistry& assets, const ReportProblem& report)>;
void registerComponentCheck(std::string typeName, ComponentCheck check);
const ComponentCheck* findComponentCheck(std::string_view typeName);

using BuildStep = std::function<bool(Scene& scene, const Parameters& used, const FileSource& files, LoadErrors& errors)>;
void registerBuildStep(BuildStep step);
// Runs every step; false when one of them added errors.
bool runBuildSteps(Scene& scene, const Parameters& used, const FileSource& files, LoadErrors& errors);

// An include path with at most one `{name}` in its file name: the text before and after the braces
// and the name. False when the path has none, and also, with `error` set, when it is malformed.
struct ParameterPattern {
  std::string before, name, after;
};
bool splitParameter(std::string_view path, ParameterPattern& out, std::string& error);
// The values of the parameter for which a file exists, in file order: every level file for
// `levels/level{level}.yaml`.
std::vector<std::string> parameterChoices(const ParameterPattern& p, const FileSource& files);

}  // namespace mf::scene
