#pragma once
// The script language's commands, each declared once: its words, its help (the README's table is
// checked against it, and --help prints it), how many arguments it takes, how the parser checks
// them and what the runner does. A new command is one more row in verbs.cpp.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace mf::app {

class Runner;
struct Command;

struct Verb {
  std::string_view name;
  std::string_view synopsis;  // the arguments as written in a script: "PATH [RADIUS] [TIMEOUT]"
  std::string_view help;
  std::size_t minArgs, maxArgs;
  // The arguments' form, once their count is right; may fill the command's parsed fields. Null
  // when any word will do.
  bool (*check)(Command& c, std::string& why);
  // Plays the command; false with `failure` as "expected ..., found ...".
  bool (*run)(Runner& runner, const Command& c, std::string& failure);
};

std::span<const Verb> verbs();
const Verb* findVerb(std::string_view name);

// Both tables as help text, one "  words  what it does" line each.
std::string scriptHelp();

}  // namespace mf::app
