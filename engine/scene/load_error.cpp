/*
 * Builds the printed line for a problem, such as "scenes/a.yaml:12: /Canvas: name: message".
 */
#include "engine/scene/load_error.h"

namespace mf::scene {

// checkData compares this text to drop repeats, so every part that tells two problems apart must
// appear in it.
std::string LoadError::format() const {
  std::string out = file.empty() ? std::string("(no file)") : file;
  if (line > 0) {
    out += ':';
    out += std::to_string(line);
  }
  out += ": ";
  if (!objectPath.empty()) out += objectPath + ": ";
  if (!field.empty()) out += field + ": ";
  return out + message;
}

std::string formatErrors(const LoadErrors& errors) {
  std::string out;
  for (const auto& e : errors) out += e.format() + "\n";
  return out;
}

}  // namespace mf::scene
