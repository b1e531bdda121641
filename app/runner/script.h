#pragma once
// The headless runner's script language: one command per line, '#' starts a comment, words are
// separated by spaces and "double quotes" group words (with \" and \\ inside). The commands are
// the rows of verbs.cpp, the conditions those of conditions.cpp.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mf::app {

struct ConditionKind;
struct Verb;
struct Script;

struct Condition {
  std::string kind;               // its name: active, text, field, ...
  std::vector<std::string> args;  // as written
  const ConditionKind* def = nullptr;
};

struct Command {
  int line = 0;
  std::string verb;
  const Verb* def = nullptr;
  std::vector<std::string> args;
  std::optional<Condition> condition;  // for until and expect
  double timeout = 30.0;               // for until and drive-to, in seconds
  float radius = 4.0f;                 // for drive-to, in metres
  std::shared_ptr<const Script> inner; // for play: the other script, parsed with this one
};

struct Script {
  std::string file;
  std::vector<Command> commands;
};

// Splits a line into words; false on an unterminated quote.
bool tokenize(const std::string& line, std::vector<std::string>& words);
// Reads a condition from the front of `words` and checks it; leaves any words after it.
bool parseCondition(std::vector<std::string>& words, Condition& out, std::string& why);
// The text of a script that another one plays; false with `error` saying why it cannot be read.
using ScriptReader = std::function<bool(const std::string& file, std::string& text, std::string& error)>;

// Parses and checks the whole script, and every script it plays (read through `read`, relative to
// the folder of the script that names it). On failure, `error` is "FILE:LINE: what is wrong", of
// the file where it is wrong. Without a reader, `play` is refused.
std::optional<Script> parseScript(const std::string& file, const std::string& text, std::string& error,
                                  const ScriptReader& read = {});

}  // namespace mf::app
