#include "engine/render/data_path.h"

#include <cstdlib>

#ifndef MF_SOURCE_DATA_DIR
#define MF_SOURCE_DATA_DIR "data"
#endif

namespace mf::render {

std::string dataDir() {
  const char* env = std::getenv("MECHFORM_DATA");
  return env && *env ? env : MF_SOURCE_DATA_DIR;
}

bool safeDataPath(const std::string& path) {
  if (path.empty() || path.size() > 256 || path.front() == '/') return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  for (char c : path)
    if (c == '\\' || static_cast<unsigned char>(c) < 32) return false;
  return true;
}

}  // namespace mf::render
