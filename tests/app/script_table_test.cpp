// The README's tables of script commands and conditions are the runner's own tables, row by row.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/runner/conditions.h"
#include "app/runner/verbs.h"

namespace mf::app {
namespace {

// The rows under a table's header line, up to the first line that is not a row.
std::vector<std::string> readmeRows(const std::string& header) {
  std::ifstream in(MF_README);
  std::string line;
  std::vector<std::string> rows;
  bool inTable = false;
  while (std::getline(in, line)) {
    if (!inTable) {
      if ((inTable = line == header)) std::getline(in, line);  // the |---|---| line
      continue;
    }
    if (line.empty() || line.front() != '|') break;
    rows.push_back(line);
  }
  return rows;
}

std::string cell(std::string_view text) {
  std::string out;
  for (char ch : text) out += ch == '|' ? std::string("\\|") : std::string(1, ch);
  return out;
}

template <typename Row>
std::string row(const Row& r) {
  return "| `" + std::string(r.name) + " " + cell(r.synopsis) + "` | " + cell(r.help) + " |";
}

TEST(ScriptTables, TheReadmeListsEveryCommandAndConditionAsTheRunnerDeclaresThem) {
  std::vector<std::string> commands, conditions;
  for (const Verb& v : verbs()) commands.push_back(row(v));
  for (const ConditionKind& k : conditionKinds()) conditions.push_back(row(k));
  EXPECT_EQ(readmeRows("| command | what it does |"), commands);
  EXPECT_EQ(readmeRows("| condition | holds when |"), conditions);
}

TEST(ScriptTables, NamesAreUniqueAndEveryRowCanRun) {
  for (const Verb& v : verbs()) {
    EXPECT_EQ(findVerb(v.name), &v) << v.name;
    EXPECT_TRUE(v.run) << v.name;
    EXPECT_LE(v.minArgs, v.maxArgs) << v.name;
  }
  for (const ConditionKind& k : conditionKinds()) {
    EXPECT_EQ(findConditionKind(k.name), &k) << k.name;
    EXPECT_TRUE(k.holds) << k.name;
  }
}

}  // namespace
}  // namespace mf::app
