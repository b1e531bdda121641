#include "app/check.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/world.h"
#include "engine/scene/data_check.h"

namespace mf::app {

int runCheck(const std::string& dataDir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dataDir, ec)) {
    std::fprintf(stderr, "%s: expected a data directory, found none\n", dataDir.c_str());
    return 1;
  }
  World world({.headless = true});
  scene::DirectorySource files(dataDir);
  const scene::LoadErrors errors = scene::checkData(world, files);
  for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.format().c_str());
  return errors.empty() ? 0 : 1;
}

}  // namespace mf::app
