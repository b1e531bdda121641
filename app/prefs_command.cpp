/*
 * Runs one prefs verb against the store in the user data directory. The shape of the command line
 * is checked before the directory is looked up, and a reset is refused under a running game before
 * the store is opened. A set validates its words first and then writes inside one store
 * transaction, while a reset clears only once a backup exists. Results go to `out`, and the
 * question and errors go to `err`, so `out` can be piped.
 */
#include "app/prefs_command.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "engine/platform/instance_lock.h"
#include "engine/platform/user_dirs.h"
#include "engine/prefs/prefs.h"

namespace mf::app {
namespace {

constexpr const char* kUsage =
    "usage: mechform prefs list | get KEY | set KEY int|float VALUE | reset [--yes]";

// With no precision given, to_chars writes the shortest text that reads back as the same float, so
// 0.1f gives 0.1 and not 0.100000001. That always fits in 32 characters, which is why `ec` is not
// looked at.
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

// from_chars stops at the first character it cannot use, so the end must be compared too: 12abc
// parses as 12 but is refused here. Empty text, a leading space and a leading plus sign also fail.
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
  // The game's own keys have a type whatever the store holds; a value of the other type would
  // only be refused by every later reward.
  const Prefs::KeyRule* rule = Prefs::ruleOf(key);
  // A key without a rule may take either type at this point; the transaction below still holds it
  // to the type it already has in the store.
  if (rule && rule->type != wanted) {
    const char* right = rule->type == Prefs::Type::Int ? "int" : "float";
    err << "mechform prefs: \"" << key << "\" is " << (rule->type == Prefs::Type::Int ? "an int" : "a float")
        << " key of the game; use: prefs set " << key << " " << right << " VALUE\n";
    return 1;
  }
  int intValue = 0;
  float floatValue = 0.0f;
  if (wanted == Prefs::Type::Int) {
    // Parsed wider than the store's int so that 3000000000 is read and then fails the range test.
    // A number too big even for long long fails in parseWhole, with the same message.
    long long v;
    if (!parseWhole(value, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
      err << "mechform prefs: \"" << value << "\" is not a 32-bit integer\n";
      return 2;
    }
    intValue = static_cast<int>(v);
  } else {
    // from_chars accepts inf and nan as floats, so finiteness needs its own test.
    if (!parseWhole(value, floatValue) || !std::isfinite(floatValue)) {
      err << "mechform prefs: \"" << value << "\" is not a finite number\n";
      return 2;
    }
    // Both ends of the range are allowed. A value outside it is refused, not clamped, with exit
    // code 1 because the command itself was well formed.
    if (rule && !(floatValue >= rule->low && floatValue <= rule->high)) {
      err << "mechform prefs: \"" << key << "\" is kept in " << text(rule->low) << " to " << text(rule->high) << "\n";
      return 1;
    }
  }
  // One transaction that reads the file again first, so the check and the write see what the
  // game (which may be running on this store) has saved since this command opened it.
  std::optional<Prefs::Type> contradicted;
  const bool saved = prefs.transaction([&] {
    // A key not yet in the store has no type, so it passes and takes the wanted one.
    if (auto held = prefs.typeOf(key); held && *held != wanted) {
      contradicted = held;
      return;
    }
    if (wanted == Prefs::Type::Int)
      prefs.setInt(key, intValue);
    else
      prefs.setFloat(key, floatValue);
  });
  // Tested before `saved`, because the callback returned without writing and the transaction's own
  // result cannot tell that refusal apart.
  if (contradicted) {
    err << "mechform prefs: \"" << key << "\" holds " << (*contradicted == Prefs::Type::Int ? "an int" : "a float")
        << "; a key keeps its type\n";
    return 1;
  }
  if (!saved) {
    err << "mechform prefs: could not save \"" << key << "\": " << prefs.lastFailure() << "\n";
    return 1;
  }
  // Prints what the store now holds, not the argument, so 007 set as an int is shown as 7.
  out << key << "\t" << type << "\t" << text(prefs, key, wanted) << "\n";
  return 0;
}

int reset(Prefs& prefs, bool confirmed, std::istream& in, std::ostream& out, std::ostream& err) {
  if (!confirmed) {
    err << "Remove all " << prefs.entries().size() << " saved values from " << prefs.path()
        << "? A backup copy is kept first. [y/N] " << std::flush;
    std::string answer;
    std::getline(in, answer);
    // End of input leaves the answer empty, which counts as no.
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
  // These size checks are what let the code below index a[1] to a[3] without testing again.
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
  // A running game would write its own copy of every value back over a reset.
  if (verb == "reset" && platform::InstanceLock::held(dir)) {
    err << "mechform prefs: the game is running with " << dir << "; close it before a reset\n";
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
  // Only reset is left, and its second argument can only be --yes, so two words mean confirmed.
  return reset(prefs, a.size() == 2, in, out, err);
}

}  // namespace mf::app
