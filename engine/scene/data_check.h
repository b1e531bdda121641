#pragma once
// Checks a whole data/ directory the way the game will read it: the scene index, every model, every
// scene under scenes/ with its includes, and every template under templates/. Nothing is built.
#include "engine/scene/file_source.h"
#include "engine/scene/load_error.h"

namespace mf {
class World;
}

namespace mf::scene {

LoadErrors checkData(World& world, const FileSource& files);

}  // namespace mf::scene
