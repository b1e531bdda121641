#include "app/runner/script.h"

#include <sstream>

#include "app/runner/conditions.h"
#include "app/runner/verbs.h"

namespace mf::app {

bool parseCondition(std::vector<std::string>& words, Condition& out, std::string& why) {
  if (words.empty()) {
    why = "expected a condition";
    return false;
  }
  out.kind = words.front();
  out.def = findConditionKind(out.kind);
  if (!out.def) {
    why = "unknown condition \"" + out.kind + "\"";
    return false;
  }
  const auto want = static_cast<std::ptrdiff_t>(out.def->args);
  if (words.size() < out.def->args + 1) {
    why = "condition " + out.kind + " needs " + std::to_string(want) + " argument(s)";
    return false;
  }
  out.args.assign(words.begin() + 1, words.begin() + 1 + want);
  words.erase(words.begin(), words.begin() + 1 + want);
  return !out.def->check || out.def->check(out, why);
}

namespace {

bool checkCommand(Command& c, std::string& why) {
  c.def = findVerb(c.verb);
  if (!c.def) {
    why = "unknown command \"" + c.verb + "\"";
    return false;
  }
  std::size_t lo = c.def->minArgs, hi = c.def->maxArgs;
  if (c.args.size() < lo || c.args.size() > hi) {
    why = c.verb + " takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
          " argument(s), found " + std::to_string(c.args.size());
    return false;
  }
  return !c.def->check || c.def->check(c, why);
}

}  // namespace

bool tokenize(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char ch = line[i++];
        if (ch == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
        } else if (ch == '"') {
          closed = true;
          break;
        } else {
          word += ch;
        }
      }
      if (!closed) return false;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return true;
}

std::optional<Script> parseScript(const std::string& file, const std::string& text, std::string& error) {
  Script script{file, {}};
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::vector<std::string> words;
    if (!tokenize(line, words)) {
      error = file + ":" + std::to_string(number) + ": unterminated quote";
      return std::nullopt;
    }
    if (words.empty()) continue;
    Command c;
    c.line = number;
    c.verb = words.front();
    c.args.assign(words.begin() + 1, words.end());
    std::string why;
    if (!checkCommand(c, why)) {
      error = file + ":" + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
    script.commands.push_back(std::move(c));
  }
  return script;
}

}  // namespace mf::app
