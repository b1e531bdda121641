#pragma once
// What a running game needs around its world: the engine systems, the user directories, the
// preference store and the log file.
#include <memory>
#include <string>

#include "app/cli.h"
#include "engine/platform/instance_lock.h"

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
  std::unique_ptr<platform::InstanceLock> lock;
  std::unique_ptr<Prefs> prefs;
  std::string error;  // set when the game must not run (another game holds the directory)
};

// Opens the user directory: the lock that keeps a second game out of it, the log file, the
// analytics file, the narration cache and the preference store (installed for the process).
// Without a usable directory, the game runs with an in-memory store and says that progress will
// not be kept. With `error` set nothing else is open.
UserFiles openUserFiles(const Options& options);

}  // namespace mf::app
