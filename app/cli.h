#pragma once
// The command line: global flags may stand before or after a subcommand.
#include <optional>
#include <string>
#include <vector>

namespace mf::app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  int frames = -1;  // -1: until the game quits
  unsigned long long seed = 1;
  std::string userDir;
  std::string script;  // the headless runner's script
  float dt = 1.0f / 60.0f;
  bool stats = false;
  std::string frameLog;  // every frame's time, script line and notes, written here at the end
  bool analytics = true;   // the process-wide analytics switch
  bool offline = false;    // report no network reachability
  bool verbose = false;    // diagnostic log lines on the terminal too, not only in mechform.log
  std::optional<std::string> checkDir;
  // --check: validate this data directory and exit
  std::string scene;  // the scene to start in; empty: the first scene of the index (the menu)
  bool fullscreen = false;
  bool vsync = true;
  std::string screenshot;  // a PNG written after the last frame
  int testScene = -1;      // -1: none; otherwise the number of models in the render test scene
  std::string command;             // empty: play the game
  std::vector<std::string> args;   // the subcommand's own arguments
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // one line, naming the flag
};

ParseResult parseCommandLine(int argc, const char* const* argv);
std::string usage();

}  // namespace mf::app
