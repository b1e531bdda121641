/*
 * Keeps what the game registers in one shared object that the register functions fill and the
 * lookups, the parameter getters and runBuildSteps read. It also takes a `{name}` include path
 * apart with splitParameter, whose pattern parameterChoices then matches against the files of a
 * folder to list the values that exist. Nothing here locks, so registration has to be finished
 * before other threads look things up.
 */
#include "engine/scene/scene_hooks.h"

namespace mf::scene {
namespace {

struct Hooks {
  std::map<std::string, BlockCheck, std::less<>> blocks;
  std::map<std::string, std::function<std::string()>, std::less<>> parameters;
  std::map<std::string, ParameterFiles, std::less<>> parameterFiles;
  std::map<std::string, ComponentCheck, std::less<>> components;
  std::vector<BuildStep> steps;
};

Hooks& hooks() {
  // Built on the first call, so a static initialiser in another source file can register before
  // this file's own statics would have been set up.
  static Hooks h;
  return h;
}

}  // namespace

// A second registration under the same key replaces the first.
void registerFileBlock(std::string key, BlockCheck check) { hooks().blocks[std::move(key)] = std::move(check); }

const BlockCheck* findFileBlock(std::string_view key) {
  auto it = hooks().blocks.find(key);
  return it == hooks().blocks.end() ? nullptr : &it->second;
}

void registerParameter(std::string name, std::function<std::string()> current, ParameterFiles files) {
  // `name` is copied here and moved on the next line; in the other order this entry would be filed
  // under a moved-from string.
  hooks().parameterFiles[name] = files;
  hooks().parameters[std::move(name)] = std::move(current);
}

bool isAlternativeParameter(std::string_view name) {
  auto it = hooks().parameterFiles.find(name);
  return it != hooks().parameterFiles.end() && it->second == ParameterFiles::Alternatives;
}

Parameters currentParameters() {
  Parameters out;
  for (const auto& [name, current] : hooks().parameters) out[name] = current();
  return out;
}

void registerComponentCheck(std::string typeName, ComponentCheck check) {
  hooks().components[std::move(typeName)] = std::move(check);
}

const ComponentCheck* findComponentCheck(std::string_view typeName) {
  auto it = hooks().components.find(typeName);
  return it == hooks().components.end() ? nullptr : &it->second;
}

void registerBuildStep(BuildStep step) { hooks().steps.push_back(std::move(step)); }

bool runBuildSteps(Scene& scene, const Parameters& used, const FileSource& files, LoadErrors& errors) {
  // Success is judged by growth of the list, so errors from before the call do not count, and a
  // step that adds some does not stop the later ones.
  const std::size_t before = errors.size();
  for (const BuildStep& step : hooks().steps) step(scene, used, files, errors);
  return errors.size() == before;
}

bool splitParameter(std::string_view path, ParameterPattern& out, std::string& error) {
  const std::size_t open = path.find('{');
  const std::size_t close = path.find('}');
  if (open == std::string_view::npos && close == std::string_view::npos) return false;
  const std::size_t slash = path.rfind('/');
  const bool inFileName = slash == std::string_view::npos || open > slash;
  // `close < open + 2` rejects both reversed braces and an empty `{}`. For
  // `levels/level{level}.yaml` the slash is at 6 and the braces at 12 and 18, which passes and
  // gives "levels/level", "level" and ".yaml".
  if (open == std::string_view::npos || close == std::string_view::npos || close < open + 2 || !inFileName ||
      path.find_first_of("{}", close + 1) != std::string_view::npos) {
    error = "expected at most one {parameter} in the file name of the path, found \"" + std::string(path) + "\"";
    return false;
  }
  out.before = std::string(path.substr(0, open));
  out.name = std::string(path.substr(open + 1, close - open - 1));
  out.after = std::string(path.substr(close + 1));
  return true;
}

std::vector<std::string> parameterChoices(const ParameterPattern& p, const FileSource& files) {
  const std::size_t slash = p.before.rfind('/');
  // Keeps the trailing slash: "levels/level" gives "levels/".
  const std::string folder = slash == std::string::npos ? "" : p.before.substr(0, slash + 1);
  std::vector<std::string> out;
  for (const std::string& file : files.list(folder, p.after)) {
    // The length test demands at least one character of value and keeps prefix and suffix from
    // overlapping in a short name. `levels/level3.yaml` has 18 characters, less 12 and 5, which
    // leaves "3".
    if (file.size() <= p.before.size() + p.after.size() || !file.starts_with(p.before) || !file.ends_with(p.after))
      continue;
    std::string value = file.substr(p.before.size(), file.size() - p.before.size() - p.after.size());
    // A slash in the value means the file lies in a subfolder, which the pattern does not cover.
    if (value.find('/') == std::string::npos) out.push_back(std::move(value));
  }
  return out;
}

}  // namespace mf::scene
