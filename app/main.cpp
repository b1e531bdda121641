// mechform: the game's executable.
#include <cstdio>
#include <iostream>

#include "app/cli.h"
#include "app/prefs_command.h"
#include "app/version.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/user_dirs.h"
#include "engine/prefs/prefs.h"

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

  if (o.command == "prefs") return mf::app::runPrefsCommand(o, std::cin, std::cout, std::cerr);

  // The game's saved progress, reachable from every behaviour through Prefs::current().
  const std::string userDir = mf::platform::userDataDir(o.userDir);
  std::unique_ptr<mf::Prefs> prefs;
  if (userDir.empty()) {
    mf::log::notice("mechform: no user data directory (HOME is not set; --user-dir DIR gives one); progress will not be kept");
    prefs = std::make_unique<mf::Prefs>();
  } else {
    prefs = std::make_unique<mf::Prefs>(userDir);
  }
  mf::Prefs::install(*prefs);

  mf::World world({.headless = true, .seed = o.seed});
  const int frames = o.frames < 0 ? 1 : o.frames;
  for (int i = 0; i < frames; ++i) world.frame(1.0f / 60.0f);
  if (!o.headless) std::fprintf(stderr, "mechform: this build has no window yet; it ran %d headless frame(s)\n", frames);
  return 0;
}
