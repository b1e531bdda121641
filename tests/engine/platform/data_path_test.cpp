/*
 * Checks that dataPath joins a relative path to the folder given to setDataDir, and gives no value
 * for absolute, climbing or malformed ones.
 */
#include "engine/platform/data_path.h"

#include <gtest/gtest.h>

namespace mf::platform {
namespace {

TEST(DataPath, AssetPathsStayInsideTheDataFolder) {
  setDataDir("/game/data");
  EXPECT_EQ(dataPath("sounds/click.yaml"), "/game/data/sounds/click.yaml");
  for (const char* bad : {"", "/etc/passwd", "../secret", "sounds/../../secret", "sounds//x", "./x", "sounds\\x", "a/\n"})
    EXPECT_FALSE(dataPath(bad).has_value()) << bad;
  setDataDir("data");
}

}  // namespace
}  // namespace mf::platform
