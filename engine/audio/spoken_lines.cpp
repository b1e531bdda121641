/*
 * Collects the recipes' lines first, then runs each registered source over the same list, and
 * finally drops repeats. A source counts only if it was registered before the call.
 */
#include "engine/audio/spoken_lines.h"

#include <algorithm>

#include "engine/audio/recipe.h"

namespace mf::audio {
namespace {

// Built on first use, so a static initialiser elsewhere can register whatever the initialisation
// order.
std::vector<LineSource>& sources() {
  static std::vector<LineSource> s;
  return s;
}

void recipeLines(const scene::FileSource& files, std::vector<SpokenLine>& out, scene::LoadErrors& errors) {
  for (const std::string& path : files.list("sounds/", ".yaml")) {
    std::string text, error;
    if (!files.read(path, text, error)) {
      errors.push_back({path, 0, "", "", error});
      continue;
    }
    auto recipe = parseRecipe(text, error);
    if (!recipe) {
      errors.push_back({path, 0, "", "", error});
      continue;
    }
    if (!recipe->speak.empty()) out.push_back({recipe->speak, recipe->voice});
  }
}

}  // namespace

void registerLineSource(LineSource source) { sources().push_back(std::move(source)); }

std::vector<SpokenLine> spokenLines(const scene::FileSource& files, scene::LoadErrors& errors) {
  std::vector<SpokenLine> all;
  recipeLines(files, all, errors);
  for (const LineSource& source : sources()) source(files, all, errors);
  std::vector<SpokenLine> once;
  // Text and voice must both match: {"Go", "en"} and {"Go", "de"} both stay. The first of equals
  // keeps its place.
  for (SpokenLine& line : all)
    if (std::find(once.begin(), once.end(), line) == once.end()) once.push_back(std::move(line));
  return once;
}

}  // namespace mf::audio
