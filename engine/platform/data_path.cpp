#include "engine/platform/data_path.h"

#include <cstdlib>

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
  if (asset.empty() || asset.front() == '/' || asset.find('\\') != std::string_view::npos) return std::nullopt;
  std::size_t start = 0;
  while (start <= asset.size()) {
    std::size_t end = asset.find('/', start);
    if (end == std::string_view::npos) end = asset.size();
    std::string_view part = asset.substr(start, end - start);
    if (part == ".." || part == "." || part.empty()) return std::nullopt;
    start = end + 1;
  }
  for (unsigned char c : asset)
    if (c < 0x20) return std::nullopt;
  return dir() + "/" + std::string(asset);
}

}  // namespace mf::platform
