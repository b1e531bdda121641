// mechform: the game's executable.
#include <cstdio>

#include "app/check.h"
#include "app/cli.h"
#include "app/version.h"
#include "engine/core/world.h"

int main(int argc, char** argv) {
  auto parsed = mf::app::parseCommandLine(argc, argv);
  if (!parsed.options) {
    std::fprintf(stderr, "mechform: %s (see --help)\n", parsed.error.c_str());
    return 2;
  }
  const mf::app::Options& o = *parsed.options;
  if (o.help) {
    std::fputs(mf::app::usage().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("mechform %s\n", mf::app::kVersion);
    return 0;
  }

  if (o.checkDir) return mf::app::runCheck(*o.checkDir);

  mf::World world({.headless = true, .seed = o.seed});
  const int frames = o.frames < 0 ? 1 : o.frames;
  for (int i = 0; i < frames; ++i) world.frame(1.0f / 60.0f);
  if (!o.headless) std::fprintf(stderr, "mechform: this build has no window yet; it ran %d headless frame(s)\n", frames);
  return 0;
}
