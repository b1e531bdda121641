#pragma once
// Thrown when game code uses an empty or dead reference, or indexes an author-set list out of range.
// The dispatcher catches it around every callback, logs one line and goes on with the next callback,
// so a step that needs something the scene's author left empty simply ends there.
#include <stdexcept>
#include <string>

namespace mf {

class MissingReference : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace mf
