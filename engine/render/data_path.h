#pragma once
// Where the game's data files are, and which names may be looked up there.
#include <string>

namespace mf::render {

// The data folder (platform::dataDir: set by the game, else MECHFORM_DATA, else the source tree).
std::string dataDir();
// True for relative paths that stay inside the data folder ("ui/icon.png"): no leading '/',
// no "..", no empty parts, no backslashes.
bool safeDataPath(const std::string& path);

}  // namespace mf::render
