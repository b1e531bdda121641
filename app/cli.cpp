#include "app/cli.h"

#include <charconv>
#include <functional>
#include <string_view>

namespace mf::app {
namespace {

struct Flag {
  std::string_view name;
  std::string_view valueName;  // empty: a switch
  std::string_view help;
  std::function<bool(Options&, std::string_view)> apply;
  bool optionalValue = false;  // the value may be left out: "--check" alone, or "--check DIR"
};

bool toInt(std::string_view s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

const std::vector<Flag>& flags() {
  static const std::vector<Flag> table = {
      {"--help", "", "show this help and exit", [](Options& o, std::string_view) { return o.help = true; }},
      {"--version", "", "print the version and exit", [](Options& o, std::string_view) { return o.version = true; }},
      {"--headless", "", "run with no window and no sound device, at a fixed frame step",
       [](Options& o, std::string_view) { return o.headless = true; }},
      {"--frames", "N", "stop after N frames",
       [](Options& o, std::string_view v) {
         long long n;
         if (!toInt(v, n) || n < 0 || n > 100000000) return false;
         o.frames = static_cast<int>(n);
         return true;
       }},
      {"--seed", "N", "seed of the random source (default 1)",
       [](Options& o, std::string_view v) {
         long long n;
         if (!toInt(v, n) || n < 0) return false;
         o.seed = static_cast<unsigned long long>(n);
         return true;
       }},
      {"--user-dir", "DIR", "keep every file the game writes under DIR",
       [](Options& o, std::string_view v) {
         if (v.empty()) return false;
         o.userDir = std::string(v);
         return true;
       }},
      {"--check", "[DIR]", "check every scene, template and model under DIR (default: data) and exit",
       [](Options& o, std::string_view v) {
         o.checkDir = v.empty() ? std::string("data") : std::string(v);
         return true;
       },
       true},
  };
  return table;
}

const std::vector<std::string_view>& commands() {
  static const std::vector<std::string_view> list = {};
  return list;
}

}  // namespace

std::string usage() {
  std::string out = "usage: mechform [flags]\n\nflags:\n";
  for (const Flag& f : flags()) {
    std::string left = "  " + std::string(f.name);
    if (!f.valueName.empty()) {
      left += ' ';
      left += f.valueName;
    }
    left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
    out += left + std::string(f.help) + "\n";
  }
  return out;
}

ParseResult parseCommandLine(int argc, const char* const* argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with("--")) {
      std::string_view name = arg, value;
      bool inlineValue = false;
      if (std::size_t eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
        inlineValue = true;
      }
      const Flag* flag = nullptr;
      for (const Flag& f : flags())
        if (f.name == name) flag = &f;
      if (!flag) return {std::nullopt, "unknown flag: " + std::string(name)};
      if (flag->optionalValue && !inlineValue) {
        if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) value = argv[++i];
      } else if (!flag->valueName.empty() && !inlineValue) {
        if (i + 1 >= argc) return {std::nullopt, "flag " + std::string(name) + " needs a value " + std::string(flag->valueName)};
        value = argv[++i];
      } else if (flag->valueName.empty() && inlineValue) {
        return {std::nullopt, "flag " + std::string(name) + " takes no value"};
      }
      if (!flag->apply(o, value))
        return {std::nullopt, "bad value for " + std::string(name) + ": \"" + std::string(value) + "\""};
      continue;
    }
    if (o.command.empty() && o.args.empty()) {
      bool known = false;
      for (auto c : commands()) known |= c == arg;
      if (!known) return {std::nullopt, "unknown command: " + std::string(arg)};
      o.command = std::string(arg);
    } else {
      o.args.emplace_back(arg);
    }
  }
  return {o, ""};
}

}  // namespace mf::app
