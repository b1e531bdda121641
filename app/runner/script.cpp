/*
 * Turns script text into checked commands before anything runs. parseNested() takes each line
 * through tokenize() and checkCommand(), which finds the verb's row and lets its check fill in the
 * command's condition, timeout or radius. A `play` line reads and parses the other script at once,
 * by recursion, so an error in a played file also surfaces here. The first error ends the whole
 * parse.
 */
#include "app/runner/script.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/runner/conditions.h"
#include "app/runner/verbs.h"

namespace mf::app {

// Consumes what it reads: for a kind with two arguments, the words KIND A B 20 leave just 20,
// which the caller may take as a timeout. The words are already gone when the kind's own check
// refuses the arguments.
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
  // The count is tested before the verb's check runs, so that a check may index the required
  // arguments freely.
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
    // Tested only where a word starts, so a#b is one word and not a word with a comment.
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char ch = line[i++];
        // A backslash escapes only a quote or another backslash; before any other character it is
        // kept as written.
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
    // An empty pair of quotes gets here too and gives an empty word, which counts as an argument.
    words.push_back(std::move(word));
  }
  return true;
}

namespace {

// The folder part of a script's name, with its slash: where the scripts it plays are found.
std::string folderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// `open` holds the files being parsed, outermost first, so a script that plays itself, directly or
// through others, is refused instead of being read for ever.
std::optional<Script> parseNested(const std::string& file, const std::string& text, std::string& error,
                                  const ScriptReader& read, std::vector<std::string>& open) {
  Script script{file, {}};
  std::istringstream in(text);
  std::string line;
  int number = 0;
  open.push_back(file);
  while (std::getline(in, line)) {
    ++number;
    const std::string where = file + ":" + std::to_string(number) + ": ";
    std::vector<std::string> words;
    if (!tokenize(line, words)) {
      error = where + "unterminated quote";
      return std::nullopt;
    }
    if (words.empty()) continue;
    Command c;
    c.line = number;
    c.verb = words.front();
    c.args.assign(words.begin() + 1, words.end());
    std::string why;
    if (!checkCommand(c, why)) {
      error = where + why;
      return std::nullopt;
    }
    if (c.verb == "play") {
      // A script tests/main.txt that plays ../common/login.txt gets common/login.txt. This
      // normalised name is the one read, compared with `open` and shown in errors.
      const std::string inner = std::filesystem::path(c.args[0].starts_with('/') ? c.args[0] : folderOf(file) + c.args[0])
                                    .lexically_normal()
                                    .string();
      if (!read) {
        error = where + "cannot play " + c.args[0] + ": no other script can be read here";
        return std::nullopt;
      }
      if (std::find(open.begin(), open.end(), inner) != open.end()) {
        error = where + "cannot play " + inner + ": it is already being played (a script may not play itself)";
        return std::nullopt;
      }
      std::string innerText;
      if (!read(inner, innerText, why)) {
        error = where + "cannot play " + inner + ": " + why;
        return std::nullopt;
      }
      auto played = parseNested(inner, innerText, error, read, open);
      if (!played) return std::nullopt;  // the error names the inner file's line
      // Each play line owns its own Script. The runner tags frames with the address of its file
      // name, which is how two plays of one file stay apart.
      c.inner = std::make_shared<const Script>(std::move(*played));
    }
    script.commands.push_back(std::move(c));
  }
  // Once closed, the file may be played again by a later line; only a file still being parsed is
  // refused.
  open.pop_back();
  return script;
}

}  // namespace

std::optional<Script> parseScript(const std::string& file, const std::string& text, std::string& error,
                                  const ScriptReader& read) {
  std::vector<std::string> open;
  return parseNested(file, text, error, read, open);
}

}  // namespace mf::app
