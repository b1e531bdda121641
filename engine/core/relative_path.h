#pragma once
// Paths that data files name (assets, includes) must stay inside the data folder: relative, with
// no empty, "." or ".." parts, no backslashes and no control characters.
#include <string_view>

namespace mf {

inline bool isPlainRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7f) return false;
  for (std::size_t start = 0;;) {
    std::size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

}  // namespace mf
