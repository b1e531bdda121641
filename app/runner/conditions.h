#pragma once
// The conditions that `until` and `expect` test, each declared once: its words, its help (the
// README's table is checked against it), how many arguments it takes, how the parser checks them
// and how the runner decides whether it holds.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace mf::app {

class Runner;
struct Condition;

struct ConditionKind {
  std::string_view name;
  std::string_view synopsis;  // the arguments as written in a script: "PATH \"TEXT\""
  std::string_view help;
  std::size_t args;
  // The arguments' form, at parse time; null when any word will do.
  bool (*check)(const Condition& c, std::string& why);
  // True when it holds; `found` always says what was seen ("/Panel inactive").
  bool (*holds)(Runner& runner, const Condition& c, std::string& found);
};

std::span<const ConditionKind> conditionKinds();
const ConditionKind* findConditionKind(std::string_view name);

}  // namespace mf::app
