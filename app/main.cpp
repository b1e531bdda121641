// mechform: the game's executable.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <memory>

#include "app/cli.h"
#include "app/prefs_command.h"
#include "app/runner/runner.h"
#include "app/version.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/user_dirs.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/codec.h"
#include "engine/ui/ui_system.h"

namespace {

mf::app::RunnerHooks runnerHooks(mf::Prefs& prefs) {
  mf::app::RunnerHooks hooks;
  hooks.prefGet = [&prefs](const std::string& key) -> std::optional<std::string> {
    auto type = prefs.typeOf(key);
    if (!type) return std::nullopt;
    if (*type == mf::Prefs::Type::Int) return std::to_string(prefs.getInt(key));
    return mf::reflect::formatFloat(prefs.getFloat(key, 0));
  };
  hooks.prefSet = [&prefs](const std::string& key, const std::string& type, const std::string& value) {
    int i;
    float f;
    if (type == "int" && mf::reflect::parseInt(value, i)) return prefs.setInt(key, i);
    if (type == "float" && mf::reflect::parseFloat(value, f)) return prefs.setFloat(key, f);
    return false;
  };
  return hooks;
}

int runScript(mf::World& world, const mf::app::Options& o, mf::Prefs& prefs) {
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
  mf::app::Runner runner(world, {.dt = o.dt, .stats = o.stats}, runnerHooks(prefs));
  std::string out, err;
  int code = runner.run(*script, out, err);
  std::fputs(out.c_str(), stdout);
  std::fputs(err.c_str(), stderr);
  return code;
}

}  // namespace
#include "engine/physics/physics_system.h"
#include "engine/kits/vehicle/vehicle_system.h"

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
  world.addSystem(std::make_unique<mf::ui::UiSystem>());
  world.addSystem(std::make_unique<mf::VehicleSystem>());  // after the UI: it reads this frame's axes
  world.addSystem(std::make_unique<mf::PhysicsSystem>());
  if (!o.script.empty()) return runScript(world, o, *prefs);

  const int frames = o.frames < 0 ? 1 : o.frames;
  for (int i = 0; i < frames; ++i) world.frame(o.dt);
  if (!o.headless) std::fprintf(stderr, "mechform: this build has no window yet; it ran %d headless frame(s)\n", frames);
  return 0;
}
