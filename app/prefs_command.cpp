#include "app/prefs_command.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <string>

#include "engine/platform/user_dirs.h"
#include "engine/prefs/prefs.h"

namespace mf::app {
namespace {

constexpr const char* kUsage =
    "usage: mechform prefs list | get KEY | set KEY int|float VALUE | reset [--yes]";

std::string text(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

std::string text(const Prefs::Entry& e) {
  return e.type == Prefs::Type::Int ? std::to_string(e.intValue) : text(e.floatValue);
}

std::string text(const Prefs& prefs, const std::string& key, Prefs::Type type) {
  return type == Prefs::Type::Int ? std::to_string(prefs.getInt(key)) : text(prefs.getFloat(key, 0.0f));
}

template <typename T>
bool parseWhole(const std::string& s, T& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

int set(Prefs& prefs, const std::string& key, const std::string& type, const std::string& value, std::ostream& out,
        std::ostream& err) {
  Prefs::Type wanted;
  if (type == "int") {
    wanted = Prefs::Type::Int;
  } else if (type == "float") {
    wanted = Prefs::Type::Float;
  } else {
    err << "mechform prefs: the type must be int or float, not \"" << type << "\"\n";
    return 2;
  }
  if (auto held = prefs.typeOf(key); held && *held != wanted) {
    err << "mechform prefs: \"" << key << "\" holds " << (*held == Prefs::Type::Int ? "an int" : "a float")
        << "; a key keeps its type\n";
    return 1;
  }
  bool saved;
  if (wanted == Prefs::Type::Int) {
    long long v;
    if (!parseWhole(value, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
      err << "mechform prefs: \"" << value << "\" is not a 32-bit integer\n";
      return 2;
    }
    saved = prefs.setInt(key, static_cast<int>(v));
  } else {
    float v;
    if (!parseWhole(value, v) || !std::isfinite(v)) {
      err << "mechform prefs: \"" << value << "\" is not a finite number\n";
      return 2;
    }
    saved = prefs.setFloat(key, v);
  }
  if (!saved) {
    err << "mechform prefs: could not save \"" << key << "\" (see above)\n";
    return 1;
  }
  out << key << "\t" << type << "\t" << text(prefs, key, wanted) << "\n";
  return 0;
}

int reset(Prefs& prefs, bool confirmed, std::istream& in, std::ostream& out, std::ostream& err) {
  if (!confirmed) {
    err << "Remove all " << prefs.entries().size() << " saved values from " << prefs.path()
        << "? A backup copy is kept first. [y/N] " << std::flush;
    std::string answer;
    std::getline(in, answer);
    if (answer != "y" && answer != "Y" && answer != "yes" && answer != "YES") {
      err << "mechform prefs: reset cancelled; nothing changed\n";
      return 1;
    }
  }
  // Never clear without a copy to go back to.
  std::string copy = prefs.backup();
  if (copy.empty()) {
    err << "mechform prefs: no backup copy could be made, so nothing was removed (see above)\n";
    return 1;
  }
  if (!prefs.clear()) {
    err << "mechform prefs: could not clear " << prefs.path() << " (see above); a backup copy is at " << copy << "\n";
    return 1;
  }
  out << "reset " << prefs.path() << "; the previous values are kept in " << copy << "\n";
  return 0;
}

}  // namespace

int runPrefsCommand(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  const auto& a = options.args;
  const std::string verb = a.empty() ? "" : a[0];
  const bool known = (verb == "list" && a.size() == 1) || (verb == "get" && a.size() == 2) ||
                     (verb == "set" && a.size() == 4) ||
                     (verb == "reset" && (a.size() == 1 || (a.size() == 2 && a[1] == "--yes")));
  if (!known) {
    std::string given;
    for (const auto& arg : a) given += " " + arg;
    err << "mechform prefs: cannot run \"prefs" << given << "\"\n" << kUsage << "\n";
    return 2;
  }

  const std::string dir = platform::userDataDir(options.userDir);
  if (dir.empty()) {
    err << "mechform prefs: no user data directory (HOME is not set); pass --user-dir DIR\n";
    return 1;
  }
  Prefs prefs(dir);
  if (!prefs.persistent()) {
    err << "mechform prefs: the store in " << dir << " cannot be used (see above)\n";
    return 1;
  }

  if (verb == "list") {
    for (const Prefs::Entry& e : prefs.entries())
      out << e.key << "\t" << (e.type == Prefs::Type::Int ? "int" : "float") << "\t" << text(e) << "\n";
    return 0;
  }
  if (verb == "get") {
    auto type = prefs.typeOf(a[1]);
    if (!type) {
      err << "mechform prefs: no saved value \"" << a[1] << "\"\n";
      return 1;
    }
    out << text(prefs, a[1], *type) << "\n";
    return 0;
  }
  if (verb == "set") return set(prefs, a[1], a[2], a[3], out, err);
  return reset(prefs, a.size() == 2, in, out, err);
}

}  // namespace mf::app
