#pragma once
// The build's scene list, data/scenes/index.yaml: each scene's name, its file and the other names
// it answers to. Loading by name goes through here, so which scene "mainmenu" opens is data.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/file_source.h"
#include "engine/scene/load_error.h"

namespace mf::scene {

inline constexpr const char* kSceneIndexPath = "scenes/index.yaml";

struct SceneEntry {
  std::string name;
  std::string file;  // under data/
  std::vector<std::string> aliases;
};

class SceneIndex {
public:
  // Reads the index; problems are added to `errors` and the entries that are sound are kept.
  bool read(const FileSource& files, LoadErrors& errors);
  // By name or alias; null when no scene answers to it.
  const SceneEntry* find(std::string_view nameOrAlias) const;
  const std::vector<SceneEntry>& scenes() const { return scenes_; }

private:
  std::vector<SceneEntry> scenes_;
};

}  // namespace mf::scene
