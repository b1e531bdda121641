#pragma once
// What a running game needs around its world: the engine systems, the user directories, the
// preference store and the log file.
#include <memory>
#include <string>

#include "app/cli.h"

namespace mf {
class World;
class Prefs;
}  // namespace mf

namespace mf::app {

// The data directory: ./data when the game runs from its source tree, otherwise the one next to
// the build directory the executable sits in.
std::string findDataDir(const char* argv0);

// Adds every engine system to the world, in frame order where it matters, with the scene manager
// reading `dataDir`.
void installSystems(World& world, const std::string& dataDir);

// Loads the named scene, or the first of the index, as the world's current scene. False (with the
// problems logged) when it cannot.
bool enterFirstScene(World& world, const std::string& name);

struct UserFiles {
  std::string dir;  // empty: nothing is written
  std::unique_ptr<Prefs> prefs;
};

// Opens the user directory: the preference store (installed for the process), the log file,
// the analytics file and the narration cache. Without a usable directory, the game runs with an
// in-memory store and says that progress will not be kept.
UserFiles openUserFiles(const Options& options);

}  // namespace mf::app
