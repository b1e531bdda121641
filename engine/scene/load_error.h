#pragma once
// One problem found in a data file, in the form every tool prints:
//   file:line: object path: field: what was expected, what was found
// Parts that do not apply (a file-level error has no object) are left out.
#include <string>
#include <vector>

namespace mf::scene {

struct LoadError {
  std::string file;        // path under data/
  int line = 0;            // 1-based; 0 when the whole file is meant
  std::string objectPath;  // "/Canvas/Panel"
  std::string field;       // "levelmanager_KT.remaintargets", "transform.position", "include"
  std::string message;     // "expected int, found \"abc\""

  std::string format() const;
};

using LoadErrors = std::vector<LoadError>;

std::string formatErrors(const LoadErrors& errors);

}  // namespace mf::scene
