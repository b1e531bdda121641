// mechform: the game's executable.
#include <cstdio>

#include "app/cli.h"
#include "app/version.h"
#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/kits/analytics/analytics.h"
#include "engine/kits/minimap/minimap.h"
#include "engine/kits/spline/spline_follower.h"
#include "engine/kits/tween/tween.h"
#include "engine/platform/application.h"
#include "engine/platform/network.h"
#include "engine/platform/web_address.h"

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

  mf::analytics::setEnabled(o.analytics);
  mf::platform::setOfflineOverride(o.offline);

  mf::World world({.headless = true, .seed = o.seed});
  mf::platform::install(world);
  mf::audio::install(world);
  mf::anim::install(world);
  mf::tween::install(world);
  mf::spline::install(world);
  mf::minimap::install(world);
  const int frames = o.frames < 0 ? 1 : o.frames;
  for (int i = 0; i < frames && !mf::platform::quitRequested(); ++i) world.frame(1.0f / 60.0f);
  mf::platform::reapChildren();
  if (!o.headless) std::fprintf(stderr, "mechform: this build has no window yet; it ran %d headless frame(s)\n", frames);
  return 0;
}
