#include "engine/platform/data_path.h"

#include <cstdlib>

#include "engine/core/relative_path.h"

#ifndef MF_SOURCE_DATA_DIR
#define MF_SOURCE_DATA_DIR "data"
#endif

namespace mf::platform {
namespace {
// Until the game sets it: MECHFORM_DATA, else the source tree's data/ (tests and tools run from
// anywhere in the build tree).
std::string& dir() {
  static std::string d = [] {
    const char* env = std::getenv("MECHFORM_DATA");
    return std::string(env && *env ? env : MF_SOURCE_DATA_DIR);
  }();
  return d;
}
}  // namespace

void setDataDir(std::string d) { dir() = std::move(d); }
const std::string& dataDir() { return dir(); }

std::optional<std::string> dataPath(std::string_view asset) {
  if (!isPlainRelativePath(asset)) return std::nullopt;
  return dir() + "/" + std::string(asset);
}

}  // namespace mf::platform
