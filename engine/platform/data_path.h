#pragma once
// Where the read-only game data lives, and how an asset path named by a scene file becomes a file
// path. Asset paths are relative to the data folder; absolute paths and ".." are refused so a scene
// file cannot make the game read outside it.
#include <optional>
#include <string>
#include <string_view>

namespace mf::platform {

void setDataDir(std::string dir);
const std::string& dataDir();
// The file path of an asset path such as "sounds/click.yaml", or nothing when it is refused.
std::optional<std::string> dataPath(std::string_view assetPath);

}  // namespace mf::platform
