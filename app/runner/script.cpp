#include "app/runner/script.h"

#include <sstream>

#include "engine/reflect/codec.h"
#include "engine/reflect/registry.h"

namespace mf::app {
namespace {

bool isPath(const std::string& s) { return !s.empty() && s.front() == '/'; }

bool isNumber(const std::string& s) {
  float f;
  return reflect::parseFloat(s, f);
}

// "Type.member": the type must exist; the member is checked when `field` is set.
bool checkMember(const std::string& word, bool field, std::string& why) {
  std::size_t dot = word.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) {
    why = "expected TYPE." + std::string(field ? "FIELD" : "METHOD") + ", found \"" + word + "\"";
    return false;
  }
  const TypeInfo* type = reflect::findType(word.substr(0, dot));
  if (!type) {
    why = "unknown type \"" + word.substr(0, dot) + "\"";
    return false;
  }
  std::string member = word.substr(dot + 1);
  if (field ? !type->findField(member) : !type->findMethod(member)) {
    why = type->name + " has no " + (field ? "field " : "method ") + member;
    return false;
  }
  return true;
}

// Reads a condition from the front of `words`; leaves any trailing words.
bool parseCondition(std::vector<std::string>& words, Condition& out, std::string& why) {
  if (words.empty()) {
    why = "expected a condition";
    return false;
  }
  out.kind = words.front();
  std::size_t want;
  if (out.kind == "active" || out.kind == "inactive" || out.kind == "scene" || out.kind == "timescale" ||
      out.kind == "log" || out.kind == "event")
    want = 1;
  else if (out.kind == "text" || out.kind == "field" || out.kind == "pref")
    want = 2;
  else {
    why = "unknown condition \"" + out.kind + "\"";
    return false;
  }
  if (words.size() < want + 1) {
    why = "condition " + out.kind + " needs " + std::to_string(want) + " argument(s)";
    return false;
  }
  out.args.assign(words.begin() + 1, words.begin() + 1 + static_cast<std::ptrdiff_t>(want));
  words.erase(words.begin(), words.begin() + 1 + static_cast<std::ptrdiff_t>(want));
  const std::string& a = out.args[0];
  if (out.kind == "inactive" && !isPath(a)) {
    why = "expected an absolute object path, found \"" + a + "\"";
    return false;
  }
  if ((out.kind == "active" && !isPath(a)) || out.kind == "field") {
    if (!checkMember(a, true, why)) return false;
  }
  if (out.kind == "text" && !isPath(a)) {
    why = "expected an absolute object path, found \"" + a + "\"";
    return false;
  }
  if (out.kind == "timescale" && !isNumber(a)) {
    why = "expected a number, found \"" + a + "\"";
    return false;
  }
  return true;
}

bool expectCount(const Command& c, std::size_t lo, std::size_t hi, std::string& why) {
  if (c.args.size() >= lo && c.args.size() <= hi) return true;
  why = c.verb + " takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
        " argument(s), found " + std::to_string(c.args.size());
  return false;
}

bool checkCommand(Command& c, std::string& why) {
  const std::string& v = c.verb;
  if (v == "click" || v == "press" || v == "release") {
    if (!expectCount(c, 1, 1, why)) return false;
    if (!isPath(c.args[0])) return why = "expected an absolute object path, found \"" + c.args[0] + "\"", false;
    return true;
  }
  if (v == "key") {
    if (!expectCount(c, 2, 2, why)) return false;
    if (c.args[1] != "down" && c.args[1] != "up") return why = "expected down or up, found \"" + c.args[1] + "\"", false;
    return true;
  }
  if (v == "axis") {
    if (!expectCount(c, 2, 2, why)) return false;
    if (!isNumber(c.args[1])) return why = "expected a number, found \"" + c.args[1] + "\"", false;
    return true;
  }
  if (v == "wait" || v == "frames") {
    if (!expectCount(c, 1, 1, why)) return false;
    float n;
    if (!reflect::parseFloat(c.args[0], n) || n < 0 || n > 1e6f)
      return why = "expected a number of " + std::string(v == "wait" ? "seconds" : "frames") + ", found \"" + c.args[0] + "\"", false;
    if (v == "frames") {
      int i;
      if (!reflect::parseInt(c.args[0], i)) return why = "expected a whole number of frames, found \"" + c.args[0] + "\"", false;
    }
    return true;
  }
  if (v == "until" || v == "expect") {
    std::vector<std::string> words = c.args;
    Condition cond;
    if (!parseCondition(words, cond, why)) return false;
    if (v == "until" && words.size() == 1) {
      float t;
      if (!reflect::parseFloat(words[0], t) || t <= 0) return why = "expected a timeout in seconds, found \"" + words[0] + "\"", false;
      c.timeout = t;
      words.clear();
    }
    if (!words.empty()) return why = "unexpected \"" + words[0] + "\" after the condition", false;
    c.condition = cond;
    return true;
  }
  if (v == "call") {
    if (!expectCount(c, 1, 2, why)) return false;
    return checkMember(c.args[0], false, why);
  }
  if (v == "move") {
    if (!expectCount(c, 4, 4, why)) return false;
    if (!isPath(c.args[0])) return why = "expected an absolute object path, found \"" + c.args[0] + "\"", false;
    for (int i = 1; i < 4; ++i)
      if (!isNumber(c.args[static_cast<std::size_t>(i)]))
        return why = "expected a number, found \"" + c.args[static_cast<std::size_t>(i)] + "\"", false;
    return true;
  }
  if (v == "set") {
    if (!expectCount(c, 2, 2, why)) return false;
    return checkMember(c.args[0], true, why);
  }
  if (v == "pref") {
    if (!expectCount(c, 4, 4, why)) return false;
    if (c.args[0] != "set") return why = "expected pref set KEY int|float VALUE", false;
    if (c.args[2] == "int") {
      int i;
      if (!reflect::parseInt(c.args[3], i)) return why = "expected an int, found \"" + c.args[3] + "\"", false;
    } else if (c.args[2] == "float") {
      if (!isNumber(c.args[3])) return why = "expected a float, found \"" + c.args[3] + "\"", false;
    } else {
      return why = "expected int or float, found \"" + c.args[2] + "\"", false;
    }
    return true;
  }
  if (v == "screenshot" || v == "load") return expectCount(c, 1, 1, why);
  if (v == "drive-to") {
    if (!expectCount(c, 1, 3, why)) return false;
    if (!isPath(c.args[0])) return why = "expected an absolute object path, found \"" + c.args[0] + "\"", false;
    c.timeout = 60.0;
    if (c.args.size() > 1 && (!reflect::parseFloat(c.args[1], c.radius) || !(c.radius > 0) || c.radius > 1e6f))
      return why = "expected a radius in metres, found \"" + c.args[1] + "\"", false;
    if (c.args.size() > 2) {
      float t;
      if (!reflect::parseFloat(c.args[2], t) || !(t > 0) || t > 1e6f)
        return why = "expected a timeout in seconds, found \"" + c.args[2] + "\"", false;
      c.timeout = t;
    }
    return true;
  }
  why = "unknown command \"" + v + "\"";
  return false;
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
