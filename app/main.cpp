// mechform: the game's executable.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/check.h"
#include "app/cli.h"
#include "app/engine_setup.h"
#include "app/prefs_command.h"
#include "app/runner/runner.h"
#include "app/version.h"
#include "engine/core/world.h"
#include "engine/kits/analytics/analytics.h"
#include "engine/platform/application.h"
#include "engine/platform/network.h"
#include "engine/platform/web_address.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/codec.h"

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
  const std::size_t eventMark = mf::analytics::sentCount();
  hooks.eventsSent = [eventMark] { return mf::analytics::sentSince(eventMark); };
  return hooks;  // the scene name is the world's own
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

  mf::analytics::setEnabled(o.analytics);
  mf::platform::setOfflineOverride(o.offline);

  mf::World world({.headless = true, .seed = o.seed});
  const std::string dataDir = mf::app::findDataDir(argv[0]);
  mf::app::installSystems(world, dataDir);  // also makes every component type known by name
  if (o.checkDir) return mf::app::runCheck(*o.checkDir);

  mf::app::UserFiles files = mf::app::openUserFiles(o);
  if (!mf::app::enterFirstScene(world, o.scene)) {
    std::fprintf(stderr, "mechform: cannot start in scene \"%s\"\n", o.scene.empty() ? "(first of the index)" : o.scene.c_str());
    return 1;
  }
  int code = 0;
  if (!o.script.empty()) {
    code = runScript(world, o, *files.prefs);
  } else {
    const int frames = o.frames < 0 ? 1 : o.frames;
    for (int i = 0; i < frames && !mf::platform::quitRequested(); ++i) world.frame(o.dt);
    if (!o.headless) std::fprintf(stderr, "mechform: this build has no window yet; it ran %d headless frame(s)\n", frames);
  }
  mf::platform::waitForChildren();
  return code;
}
