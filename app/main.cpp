// mechform: the game's executable.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/cli.h"
#include "app/runner/runner.h"
#include "app/version.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace {

int runScript(mf::World& world, const mf::app::Options& o) {
  std::ifstream in(o.script);
  if (!in) {
    std::fprintf(stderr, "mechform: cannot read script %s\n", o.script.c_str());
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto script = mf::app::parseScript(o.script, text.str(), error);
  if (!script) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  mf::app::Runner runner(world, {.dt = o.dt, .stats = o.stats}, {});
  std::string out, err;
  int code = runner.run(*script, out, err);
  std::fputs(out.c_str(), stdout);
  std::fputs(err.c_str(), stderr);
  return code;
}

}  // namespace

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

  mf::World world({.headless = true, .seed = o.seed});
  world.addSystem(std::make_unique<mf::ui::UiSystem>());
  if (!o.script.empty()) return runScript(world, o);

  const int frames = o.frames < 0 ? 1 : o.frames;
  for (int i = 0; i < frames; ++i) world.frame(o.dt);
  if (!o.headless) std::fprintf(stderr, "mechform: this build has no window yet; it ran %d headless frame(s)\n", frames);
  return 0;
}
