/*
 * Hands both questions to the platform layer, refusing paths over 256 bytes first.
 */
#include "engine/render/data_path.h"

#include "engine/platform/data_path.h"

namespace mf::render {

std::string dataDir() { return platform::dataDir(); }

bool safeDataPath(const std::string& path) { return path.size() <= 256 && platform::dataPath(path).has_value(); }

}  // namespace mf::render
