#pragma once
// Checks a whole data/ directory the way the game will read it: the scene index, every model, every
// scene under scenes/ with its includes and instances (each checked against its template), and
// every template under templates/ on its own, and the files of the formats that higher folders
// read, each through that folder's own reader. Nothing is built. Each problem is reported once.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/file_source.h"
#include "engine/scene/load_error.h"

namespace mf {
class World;
}

namespace mf::scene {

// A format read by a folder above this one (animation clips, sound recipes).
struct FormatCheck {
  std::string_view folder;     // "animations/"
  std::string_view extension;  // ".yaml"
  // The game's own reader run over one file: empty when it reads, otherwise "line N: what is wrong".
  std::function<std::string(const FileSource& files, const std::string& path, const std::string& text)> read;
};

LoadErrors checkData(World& world, const FileSource& files, std::span<const FormatCheck> formats = {});

}  // namespace mf::scene
