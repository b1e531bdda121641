/*
 * Turns argv into Options through one table of flags, which usage() also prints, so a row added
 * there is both parsed and listed in the help. parseCommandLine splits an argument into name and
 * value, finds its row and runs the row's apply, which checks the value and stores it. The first
 * argument without a leading "--" must name a subcommand; later ones go to args for that
 * subcommand. The first problem ends the parse with a one-line error and no options.
 */
#include "app/cli.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "app/runner/verbs.h"

namespace mf::app {
namespace {

// One row of the flag table. An empty valueName means apply receives an empty value; a false
// return from apply rejects the value and ends the parse.
struct Flag {
  std::string_view name;
  std::string_view valueName;  // empty: a switch
  std::string_view help;
  std::function<bool(Options&, std::string_view)> apply;
  bool optionalValue = false;  // the value may be left out: "--check" alone, or "--check DIR"
};

// The whole text must be one number: "12x" stops at the x and fails, as do an empty string and a
// value too large for long long. A minus sign is accepted, so callers test for negatives
// themselves. On failure `out` may be left unset.
bool toInt(std::string_view s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Built on the first call and kept for the process, so pointers to rows stay valid. A switch can
// return its assignment directly because storing true also yields true, the success result.
const std::vector<Flag>& flags() {
  static const std::vector<Flag> table = {
      {"--help", "", "show this help and exit", [](Options& o, std::string_view) { return o.help = true; }},
      {"--version", "", "print the version and exit", [](Options& o, std::string_view) { return o.version = true; }},
      {"--headless", "", "run with no window and no sound device, at a fixed frame step",
       [](Options& o, std::string_view) { return o.headless = true; }},
      {"--frames", "N", "stop after N frames",
       [](Options& o, std::string_view v) {
         long long n;
         // toInt has to come first: n has no value until it succeeds. The upper limit also keeps
         // the cast to int in range.
         if (!toInt(v, n) || n < 0 || n > 100000000) return false;
         o.frames = static_cast<int>(n);
         return true;
       }},
      {"--seed", "N", "seed of the random source (default 1)",
       [](Options& o, std::string_view v) {
         long long n;
         // No upper limit is needed, since every non-negative long long fits in an unsigned long
         // long.
         if (!toInt(v, n) || n < 0) return false;
         o.seed = static_cast<unsigned long long>(n);
         return true;
       }},
      {"--script", "FILE", "play the script FILE (see the README) and exit with its result",
       [](Options& o, std::string_view v) {
         if (v.empty()) return false;
         o.script = std::string(v);
         return true;
       }},
      {"--dt", "SECONDS", "the fixed frame step of a headless run, 0.001 to 1 (default 1/60)",
       [](Options& o, std::string_view v) {
         // strtof needs a terminated string, which a string_view does not promise. It also stops
         // quietly at the first character it cannot use, so the end pointer is compared below:
         // "0.5s" is refused. The range test is written as a negation so that NaN, which fails
         // every comparison, is refused too.
         std::string s(v);
         char* end = nullptr;
         float f = std::strtof(s.c_str(), &end);
         // A step far below a millisecond makes every wait of a script run millions of frames.
         if (s.empty() || end != s.c_str() + s.size() || !(f >= 0.001f && f <= 1)) return false;
         o.dt = f;
         return true;
       }},
      {"--stats", "", "print the frame count, the median, p99 and maximum frame time, and the five slowest frames at the end",
       [](Options& o, std::string_view) { return o.stats = true; }},
      {"--frame-log", "FILE", "write every frame's time, script line and what it did (scene swaps, first draws, long steps) to FILE at the end",
       [](Options& o, std::string_view v) {
         if (v.empty()) return false;
         o.frameLog = std::string(v);
         return true;
       }},
      {"--scene", "NAME", "start in the scene NAME (or one of its aliases) instead of the menu",
       [](Options& o, std::string_view v) {
         if (v.empty()) return false;
         o.scene = std::string(v);
         return true;
       }},
      {"--user-dir", "DIR", "keep every file the game writes under DIR",
       [](Options& o, std::string_view v) {
         if (v.empty()) return false;
         o.userDir = std::string(v);
         return true;
       }},
      {"--analytics", "on|off", "send analytics events (default on; they stay on this machine)",
       [](Options& o, std::string_view v) {
         if (v != "on" && v != "off") return false;
         o.analytics = v == "on";
         return true;
       }},
      {"--offline", "", "act as if the network were unreachable (web links do nothing)",
       [](Options& o, std::string_view) { return o.offline = true; }},
      {"--verbose", "", "show every diagnostic log line on the terminal, not only warnings and errors",
       [](Options& o, std::string_view) { return o.verbose = true; }},
      {"--check", "[DIR]", "check every scene, template, model, animation and sound recipe under DIR (default: data) and exit",
       [](Options& o, std::string_view v) {
         // Both "--check" alone and "--check=" arrive here with an empty value and select "data".
         o.checkDir = v.empty() ? std::string("data") : std::string(v);
         return true;
       },
       true},
      {"--fullscreen", "", "open the window fullscreen at the desktop resolution (F11 toggles)",
       [](Options& o, std::string_view) { return o.fullscreen = true; }},
      {"--no-vsync", "", "do not wait for the display between frames (for measuring)",
       [](Options& o, std::string_view) {
         // Returning the assignment, as the other switches do, would return false here and be
         // reported as a bad value.
         o.vsync = false;
         return true;
       }},
      {"--screenshot", "FILE", "after the last frame (--frames N or the script's end) write a PNG to FILE and exit",
       [](Options& o, std::string_view v) {
         if (v.empty()) return false;
         o.screenshot = std::string(v);
         return true;
       }},
      {"--test-scene", "N", "show the renderer's test scene with N models instead of the game",
       [](Options& o, std::string_view v) {
         long long n;
         // Zero is a valid count and still selects the test scene; only the default of -1 means
         // that none was asked for.
         if (!toInt(v, n) || n < 0 || n > 100000) return false;
         o.testScene = static_cast<int>(n);
         return true;
       }},
  };
  return table;
}

struct Subcommand {
  std::string_view name;
  std::string_view synopsis;  // one or more lines of "name args  what it does"
};

// usage() indents only the first line of a synopsis, so continuation lines carry their own leading
// spaces.
const std::vector<Subcommand>& commands() {
  static const std::vector<Subcommand> list = {
      {"prefs",
       "prefs list                      every saved key, its type and its value\n"
       "  prefs get KEY                   one saved value\n"
       "  prefs set KEY int|float VALUE   change or add a saved value\n"
       "  prefs reset [--yes]             remove every saved value, keeping a backup copy"},
      {"narration",
       "narration record DIR            speak every line the data can make the game speak into DIR,\n"
       "                                  a WAV file each, and print their names"},
  };
  return list;
}

}  // namespace

std::string usage() {
  std::string out = "usage: mechform [flags] [command [args]]\n\nflags:\n";
  for (const Flag& f : flags()) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string here.
    std::string left = "  ";
    left.append(f.name);
    if (!f.valueName.empty()) left.append(" ").append(f.valueName);
    // Pads the left part to column 24, or to two spaces past its end if that is further. "
    // --frames N" has 12 characters and gets 12 spaces; a left part of 30 would get 2 and push its
    // help text to column 32.
    left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
    out.append(left).append(f.help).append("\n");
  }
  out += "\ncommands (flags may stand before or after them):\n";
  for (const Subcommand& c : commands()) out.append("  ").append(c.synopsis).append("\n");
  out += "\nscript commands (--script FILE):\n" + scriptHelp();
  return out;
}

// Flags in the table are global wherever they stand, so "prefs list --user-dir DIR" sets userDir
// and leaves args with just "list". A single dash does not make a flag: "-h" as the first argument
// is looked up as a command and refused.
ParseResult parseCommandLine(int argc, const char* const* argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with("--")) {
      std::string_view name = arg, value;
      bool inlineValue = false;
      // Only the first '=' splits, so "--user-dir=/a=b" gives the value "/a=b".
      if (std::size_t eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
        inlineValue = true;
      }
      const Flag* flag = nullptr;
      for (const Flag& f : flags())
        if (f.name == name) flag = &f;
      if (!flag) {
        // After a subcommand, a flag the game does not know is the subcommand's own (prefs reset --yes).
        if (!o.command.empty()) {
          // The argument is kept whole, with any "=value" part, for the subcommand to read.
          o.args.emplace_back(arg);
          continue;
        }
        return {std::nullopt, "unknown flag: " + std::string(name)};
      }
      if (flag->optionalValue && !inlineValue) {
        // A following argument is taken unless it looks like a flag: "--check --verbose" leaves
        // the value empty, while "--check prefs" checks a directory called prefs.
        if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) value = argv[++i];
      } else if (!flag->valueName.empty() && !inlineValue) {
        // A required value is taken whatever it looks like, so in "--frames -1" the -1 reaches the
        // range test and is reported as a bad value.
        if (i + 1 >= argc) return {std::nullopt, "flag " + std::string(name) + " needs a value " + std::string(flag->valueName)};
        value = argv[++i];
      } else if (flag->valueName.empty() && inlineValue) {
        return {std::nullopt, "flag " + std::string(name) + " takes no value"};
      }
      // Each apply overwrites its field, so when a flag is repeated the last one wins.
      if (!flag->apply(o, value))
        return {std::nullopt, "bad value for " + std::string(name) + ": \"" + std::string(value) + "\""};
      continue;
    }
    // args can only fill once a command is set, so this branch runs for the first bare argument
    // alone.
    if (o.command.empty() && o.args.empty()) {
      bool known = false;
      for (const Subcommand& c : commands()) known |= c.name == arg;
      if (!known) return {std::nullopt, "unknown command: " + std::string(arg)};
      o.command = std::string(arg);
    } else {
      o.args.emplace_back(arg);
    }
  }
  return {o, ""};
}

}  // namespace mf::app
