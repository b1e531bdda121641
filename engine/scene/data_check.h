#pragma once
// Checks a whole data/ directory the way the game will read it: the scene index, every model, every
// scene under scenes/ with its includes and instances (each checked against its template), and
// every template under templates/ on its own. Nothing is built. Each problem is reported once.
#include "engine/scene/file_source.h"
#include "engine/scene/load_error.h"

namespace mf {
class World;
}

namespace mf::scene {

LoadErrors checkData(World& world, const FileSource& files);

}  // namespace mf::scene
