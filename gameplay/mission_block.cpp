/*
 * Turns the mission block at the head of a level file into a checked Mission. MissionCatalog::get
 * reads the file, missionHead cuts the text down to the block, the YAML parser makes a node tree
 * of it, and readMission copies the values out while it collects errors. The outcome, good or bad,
 * is kept per path behind a mutex. startFormOf and districtOf ask the shared catalog and fall back
 * to a default when it yields no mission.
 */
#include "gameplay/mission_block.h"

#include <cstdio>
#include <iterator>

#include "engine/core/log.h"
#include "engine/platform/data_path.h"
#include "engine/reflect/codec.h"

namespace gameplay {
namespace {

using mf::scene::DocNode;
using mf::scene::LoadErrors;

// The position in this list is the number stored in Mission::form, so the order must not change.
constexpr const char* kForms[] = {"robot", "tiger", "car", "flyingcar"};

// The lines from the start of the file up to the first top-level key after `mission:`: comments
// and the block itself. Empty when the file does not begin with its mission block.
std::string_view missionHead(std::string_view text) {
  std::size_t at = 0;
  bool inBlock = false;
  while (at < text.size()) {
    // A last line without a newline makes find return npos; the min turns that into the end of the
    // text, and the step past it ends the loop.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    // Indented, empty and comment lines can't end the block. For "mission:", "  form: car",
    // "objects:" the result stops just before "objects:".
    const bool topLevelKey = !line.empty() && line[0] != ' ' && line[0] != '#' && line[0] != '\r';
    if (topLevelKey) {
      if (inBlock) return text.substr(0, at);
      if (!line.starts_with("mission:")) return {};
      inBlock = true;
    }
    at = end + 1;
  }
  return inBlock ? text : std::string_view{};
}

std::string districtList() {
  std::string out;
  for (const char* d : kDistricts) out += (out.empty() ? "" : " ") + std::string(d);
  return out;
}

}  // namespace

std::string levelFile(int level) {
  // Large enough for every int: 12 characters before the number, at most 11 for it, 5 after it and
  // the terminator make 29.
  char name[32];
  std::snprintf(name, sizeof name, "levels/level%02d.yaml", level);
  return name;
}

bool readMission(const DocNode& block, const std::string& file, Mission& out, LoadErrors& errors) {
  // The caller's list may already hold errors, so success means that the count has not grown, not
  // that the list is empty.
  const std::size_t before = errors.size();
  auto fail = [&](int line, const std::string& key, const std::string& message) {
    errors.push_back({file, line, "", "mission" + (key.empty() ? "" : "." + key), message});
  };
  if (!block.isMap()) {
    fail(block.line, "", "expected a map of form, district, targets, coins, time, briefing and follow-up, found " +
                             block.describe());
    return false;
  }
  // The reset matters to the checks below: a form still at -1 or a district still empty after its
  // loop means that no known name matched.
  out = Mission{};
  constexpr const char* kRequired[] = {"form", "district", "targets", "coins", "time", "briefing", "follow-up"};
  constexpr int kRequiredCount = static_cast<int>(std::size(kRequired));
  bool seen[kRequiredCount] = {};
  for (std::size_t k = 0; k < block.keys.size(); ++k) {
    const std::string& key = block.keys[k];
    const DocNode& v = block.items[k];
    auto number = [&](int& into, int least) {
      if (!v.isScalar() || !mf::reflect::parseInt(v.text, into) || into < least)
        fail(v.line, key, "expected a whole number of at least " + std::to_string(least) + ", found " + v.describe());
    };
    auto text = [&](std::string& into) {
      if (v.isScalar() && !v.text.empty()) into = v.text;
      else fail(v.line, key, "expected a text, found " + v.describe());
    };
    int slot = -1;
    for (int r = 0; r < kRequiredCount; ++r)
      if (key == kRequired[r]) slot = r;
    // Marked before the value is checked, so a bad value gives one error and not a second one for
    // a missing key.
    if (slot >= 0) seen[slot] = true;
    if (key == "form") {
      for (int f = 0; f < 4; ++f)
        if (v.isScalar() && v.text == kForms[f]) out.form = f;
      if (out.form < 0) fail(v.line, key, "expected robot, tiger, car or flyingcar, found " + v.describe());
    } else if (key == "district") {
      for (const char* d : kDistricts)
        if (v.isScalar() && v.text == d) out.district = d;
      if (out.district.empty()) fail(v.line, key, "expected one of " + districtList() + ", found " + v.describe());
    } else if (key == "targets") {
      number(out.targets, 0);
    } else if (key == "coins") {
      number(out.coins, 0);
    } else if (key == "time") {
      number(out.time, 1);
    } else if (key == "briefing") {
      text(out.briefing);
    } else if (key == "follow-up") {
      text(out.followUp);
    } else if (key == "narration") {
      text(out.narration);
    } else if (key == "story") {
      text(out.story);
    } else if (key == "title") {
      text(out.title);
    } else if (key == "hints") {
      out.hintsLine = v.line;
      // Unusable items are dropped here and show up as a difference in count: [move, "", jump]
      // gives 2 hints for 3 items and is refused. An empty list passes.
      for (const DocNode& item : v.items)
        if (item.isScalar() && !item.text.empty()) out.hints.push_back(item.text);
      if (!v.isSequence() || out.hints.size() != v.items.size())
        fail(v.line, key, "expected a list of lesson names, found " + v.describe());
    } else {
      // Here the key itself is at fault, so its own line is reported instead of the line of its
      // value.
      fail(block.keyLines[k], key,
           "expected one of form district targets coins time title briefing follow-up narration story hints, found \"" +
               key + "\"");
    }
  }
  for (int r = 0; r < kRequiredCount; ++r)
    if (!seen[r]) fail(block.line, kRequired[r], std::string("expected ") + kRequired[r] + ", found none");
  return errors.size() == before;
}

std::shared_ptr<const Mission> MissionCatalog::get(const mf::scene::FileSource& files, int level, LoadErrors& errors) {
  const std::string path = levelFile(level);
  std::string text, readError;
  if (!files.read(path, text, readError)) {
    errors.push_back({path, 0, "", "", readError});
    return nullptr;
  }
  const std::string_view head = missionHead(text);
  // Taken after the disk read, so a slow file does not hold up other threads, but before the
  // lookup, so two threads asking for one level do not both parse it.
  std::lock_guard lock(mutex_);
  Entry& e = entries_[path];
  // A new entry has neither mission nor errors and must be parsed even if its head is empty, as
  // the heads would then compare equal. After that only a changed head causes another parse; edits
  // further down the file do not.
  if ((!e.mission && e.errors.empty()) || e.head != head) {
    e = Entry{std::string(head), nullptr, {}};
    DocNode root;
    mf::scene::DocError docError;
    Mission m;
    if (head.empty()) {
      e.errors.push_back({path, 1, "", "mission", "expected the file to begin with its mission: block, found none"});
    } else if (!mf::scene::parseYaml(head, root, docError)) {
      e.errors.push_back({path, docError.line, "", "", docError.message});
    } else if (const DocNode* block = root.find("mission"); block && readMission(*block, path, m, e.errors)) {
      // Shared ownership lets a caller keep its mission after the entry is replaced or cleared.
      e.mission = std::make_shared<const Mission>(std::move(m));
    }
  }
  // Kept errors are handed out on every call, so later callers also learn why they got null.
  errors.insert(errors.end(), e.errors.begin(), e.errors.end());
  return e.mission;
}

void MissionCatalog::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

MissionCatalog& MissionCatalog::shared() {
  static MissionCatalog catalog;
  return catalog;
}

namespace {

// The level's block from the data folder, its problems logged; null outside 1 to 40 or on problems.
std::shared_ptr<const Mission> shippedMission(int level) {
  if (level < 1 || level > kLevelCount) return nullptr;
  const mf::scene::DirectorySource data(mf::platform::dataDir());
  LoadErrors errors;
  auto mission = MissionCatalog::shared().get(data, level, errors);
  for (const auto& e : errors) mf::log::warning(e.format());
  return mission;
}

}  // namespace

int startFormOf(int level) {
  auto mission = shippedMission(level);
  return mission ? mission->form : -1;
}

std::string districtOf(int level) {
  auto mission = shippedMission(level);
  return mission ? mission->district : kDistricts[0];
}

}  // namespace gameplay
