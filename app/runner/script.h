#pragma once
// The headless runner's script language: one command per line, '#' starts a comment, words are
// separated by spaces and "double quotes" group words (with \" and \\ inside).
//
//   click PATH | press PATH | release PATH       key NAME down|up        axis NAME VALUE
//   wait SECONDS | frames N                      until CONDITION [TIMEOUT]
//   call TYPE.METHOD [ARG]                       move PATH X Y Z
//   set TYPE.FIELD VALUE                         pref set KEY int|float VALUE
//   screenshot FILE                              expect CONDITION
//   drive-to PATH [RADIUS] [TIMEOUT]
//
// Conditions: active PATH | inactive PATH | active TYPE.FIELD | text PATH "TEXT" |
//   field TYPE.FIELD VALUE | pref KEY VALUE | scene NAME | timescale VALUE | log "LINE" |
//   event "NAME"
#include <optional>
#include <string>
#include <vector>

namespace mf::app {

struct Condition {
  std::string kind;               // active, inactive, text, field, pref, scene, timescale, log, event
  std::vector<std::string> args;  // as written
};

struct Command {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
  std::optional<Condition> condition;  // for until and expect
  double timeout = 30.0;               // for until and drive-to, in seconds
  float radius = 4.0f;                 // for drive-to, in metres
};

struct Script {
  std::string file;
  std::vector<Command> commands;
};

// Splits a line into words; false on an unterminated quote.
bool tokenize(const std::string& line, std::vector<std::string>& words);
// Parses and checks the whole script. On failure, `error` is "FILE:LINE: what is wrong".
std::optional<Script> parseScript(const std::string& file, const std::string& text, std::string& error);

}  // namespace mf::app
