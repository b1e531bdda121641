/*
 * Runs the game's own parsers over a data directory and reports what they reject. kFormats ties a
 * path prefix and extension to a reader that returns an empty string for success or else the error
 * text. runCheck hands that table to scene::checkData, prints the errors it returns to stderr, and
 * makes an empty list exit code 0.
 */
#include "app/check.h"

#include <cstdio>
#include <filesystem>

#include "engine/anim/animation_clip.h"
#include "engine/anim/controller.h"
#include "engine/audio/recipe.h"
#include "engine/core/world.h"
#include "engine/scene/data_check.h"

namespace mf::app {
namespace {

// Animation clips and controllers (by the "_controller" name), and sound recipes, each read by the
// game's own reader; a controller's clips come from the directory being checked.
std::string readAnimation(const scene::FileSource& files, const std::string& path, const std::string& text) {
  std::string error;
  if (!path.ends_with("_controller.yaml")) return anim::parseClip(text, path, error) ? "" : error;
  // A clip whose path is refused, that cannot be read or that does not parse becomes null, and its
  // own message is dropped; only what parseController writes to `error` gets reported.
  auto clipIn = [&files](const std::string& clipPath) -> AnimationClipPtr {
    std::string clipText, ignored;
    if (!scene::checkDataPath(clipPath, ignored) || !files.read(clipPath, clipText, ignored)) return nullptr;
    return anim::parseClip(clipText, clipPath, ignored);
  };
  return anim::parseController(text, path, error, clipIn) ? "" : error;
}

std::string readRecipe(const scene::FileSource&, const std::string&, const std::string& text) {
  std::string error;
  return audio::parseRecipe(text, error) ? "" : error;
}

const scene::FormatCheck kFormats[] = {
    {"animations/", ".yaml", readAnimation},
    {"sounds/", ".yaml", readRecipe},
};

}  // namespace

int runCheck(const std::string& dataDir) {
  // The error_code overload does not throw, so a missing path and a plain file both end in the
  // message below.
  std::error_code ec;
  if (!std::filesystem::is_directory(dataDir, ec)) {
    std::fprintf(stderr, "%s: expected a data directory, found none\n", dataDir.c_str());
    return 1;
  }
  World world({.headless = true});
  scene::DirectorySource files(dataDir);
  const scene::LoadErrors errors = scene::checkData(world, files, kFormats);
  for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.format().c_str());
  return errors.empty() ? 0 : 1;
}

}  // namespace mf::app
