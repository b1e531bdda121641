// The README's controls tables against the game: every button row names a caption of the
// gameplay scene's buttons and the key and gamepad button that press them, every axis row the keys
// and gamepad axes of that axis, and nothing the game binds is missing from the tables.
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/ui/input_map.h"
#include "engine/ui/selectable.h"
#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

using Row = std::vector<std::string>;

// Only spaces are stripped, so a tab stays in the cell. A blank or empty string has no first
// non-space; the npos check returns "" for it, since substr would throw on that position.
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// Each piece is trimmed, and the text after the last separator is added after the loop, so n
// separators give n + 1 pieces and an empty string gives one empty piece. `by` must not be empty:
// find would match at `from` again and again and the loop would not end.
std::vector<std::string> split(const std::string& s, const std::string& by) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t at; (at = s.find(by, from)) != std::string::npos; from = at + by.size()) out.push_back(trim(s.substr(from, at - from)));
  out.push_back(trim(s.substr(from)));
  return out;
}

// The tables of the README's Controls section, by the first word of their header.
std::map<std::string, std::vector<Row>> controlTables() {
  // If the README can't be opened, getline fails at once and the map comes back empty; the
  // callers' ASSERT on the table's name then reports it.
  std::ifstream in(std::string(MF_DATA_DIR) + "/../README.md");
  std::map<std::string, std::vector<Row>> tables;
  std::string line, current;
  bool inSection = false;
  while (std::getline(in, line)) {
    // A "### " heading does not match "## ", so subsections stay inside the section. The next "##
    // " heading switches it off again.
    if (line.rfind("## ", 0) == 0) inSection = line == "## Controls";
    if (!inSection) continue;
    // A line that is not a table row ends the table, and clearing `current` makes the next row
    // count as a new header.
    if (line.empty() || line[0] != '|') {
      current.clear();
      continue;
    }
    // The outer bars are cut off before splitting: "| Jump | Space |" becomes "Jump" and "Space".
    // With them left in, an empty cell would come first and shift the columns. A row must
    // therefore end in a bar with no space after it.
    Row cells = split(line.substr(1, line.size() - 2), "|");
    // The header row gives the table its name and is not stored. The dashed row under it is
    // recognised by its first cell and dropped as well.
    if (current.empty()) current = cells[0];
    else if (cells[0].rfind("---", 0) != 0) tables[current].push_back(cells);
  }
  return tables;
}

// Every captioned button of the scene, shown or not: caption -> the (key, pad) pairs it carries.
void collect(mf::SceneObject& o, std::map<std::string, std::set<std::pair<std::string, std::string>>>& out) {
  // The caption is the Text on a direct child named "Label". Pairs go into a set, so two buttons
  // with the same caption and binding count once, while differing bindings stay apart for the test
  // to see.
  if (auto* s = o.getComponent<mf::ui::Selectable>())
    for (mf::Transform* c : o.transform().children())
      if (c->object().name() == "Label")
        if (auto* t = c->object().getComponent<mf::ui::Text>()) out[t->text].insert({s->key, s->pad});
  for (mf::Transform* c : o.transform().children()) collect(c->object(), out);
}

// The check runs both ways: each README row must match the buttons found under the canvas, then
// each caption found must have been listed.
TEST_F(GameplayScene, TheReadmesButtonTableIsWhatTheButtonsAreBoundTo) {
  const auto tables = controlTables();
  ASSERT_TRUE(tables.count("button")) << "README: no button table under ## Controls";
  enter(1);
  std::map<std::string, std::set<std::pair<std::string, std::string>>> bound;
  collect(at("/Canvas"), bound);
  std::set<std::string> listed;
  for (const Row& row : tables.at("button")) {
    // The cells are caption, key and gamepad button; a shorter row stops the test before row[1]
    // and row[2] are read.
    ASSERT_GE(row.size(), 3u);
    const std::string& caption = row[0];
    listed.insert(caption);
    ASSERT_TRUE(bound.count(caption)) << "README lists \"" << caption << "\", which no button of the mission shows";
    // All pairs under the caption are held to the one row, so buttons that share a caption must
    // share their key and gamepad button too.
    for (const auto& [key, pad] : bound.at(caption)) {
      EXPECT_EQ(key, row[1]) << caption << ": the key";
      EXPECT_EQ(pad, row[2]) << caption << ": the gamepad button";
    }
  }
  for (const auto& [caption, keys] : bound) EXPECT_TRUE(listed.count(caption)) << "the button \"" << caption << "\" is not in the README";
}

TEST(ControlsTable, TheReadmesAxisTableIsTheDefaultKeyMap) {
  // The README's wording for the gamepad's sticks and triggers, mapped to the names the key map
  // uses. A new pad axis in the README needs an entry here, or its row fails as unknown.
  const std::map<std::string, std::string> padWords = {
      {"right trigger", "PadRT"}, {"left trigger", "PadLT"},    {"left stick X", "PadLeftX"},
      {"left stick Y", "PadLeftY"}, {"right stick X", "PadRightX"}, {"right stick Y", "PadRightY"}};
  const auto tables = controlTables();
  ASSERT_TRUE(tables.count("axis")) << "README: no axis table under ## Controls";
  std::set<std::string> listed;
  for (const Row& row : tables.at("axis")) {
    ASSERT_GE(row.size(), 3u);
    listed.insert(row[0]);
    const mf::ui::AxisBinding* axis = mf::ui::findAxis(row[0]);
    ASSERT_TRUE(axis) << "README lists the axis " << row[0] << ", which the game does not have";
    std::set<std::pair<std::string, std::string>> readmeKeys, mapKeys;  // (key for -1, key for +1)
    // "A / D, Left / Right" gives the pairs (A, D) and (Left, Right). A part without a slash is a
    // key for the positive direction alone, so its negative side is left empty, as in the key map.
    for (const std::string& part : split(row[1], ",")) {
      const auto pair = split(part, "/");
      readmeKeys.insert(pair.size() == 2 ? std::pair{pair[0], pair[1]} : std::pair{std::string(), pair[0]});
    }
    std::set<std::string> readmePads, mapPads;
    // An empty cell still yields one empty word, which is not in padWords, so an axis row has to
    // name at least one gamepad control.
    for (const std::string& word : split(row[2], ",")) {
      ASSERT_TRUE(padWords.count(word)) << row[0] << ": unknown gamepad control \"" << word << "\"";
      readmePads.insert(padWords.at(word));
    }
    for (const mf::ui::AxisSource& s : axis->sources) {
      // A source may carry keys, a gamepad axis or both. Without this test, one with only a
      // gamepad axis would add an empty pair that no README row has.
      if (!s.positiveKey.empty() || !s.negativeKey.empty()) mapKeys.insert({std::string(s.negativeKey), std::string(s.positiveKey)});
      if (!s.padAxis.empty()) mapPads.insert(std::string(s.padAxis));
    }
    EXPECT_EQ(readmeKeys, mapKeys) << row[0] << ": the keys";
    EXPECT_EQ(readmePads, mapPads) << row[0] << ": the gamepad";
  }
  for (const mf::ui::AxisBinding& a : mf::ui::defaultAxes()) EXPECT_TRUE(listed.count(std::string(a.axis))) << a.axis << " is not in the README";
}

}  // namespace
}  // namespace gameplay_test
