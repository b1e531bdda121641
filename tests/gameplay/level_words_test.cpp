// The words of the forty shipped levels: each tells its own story, asks its own mission and names
// the place it is played in, with nothing left from the days of stand-in text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <map>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/narration.h"
#include "engine/scene/file_source.h"
#include "gameplay/mission_block.h"

namespace gameplay_test {
namespace {

// The district each level is played in; level N and N + 20 share one.
const char* const kDistricts[20] = {"docks",        "old market",   "rail yard",    "harbour bridge", "power plant",
                                    "airfield",     "industrial park", "canyon road", "refinery",       "high towers",
                                    "quarry",       "storm coast",  "city centre",  "jungle ruins",   "dam",
                                    "military base", "river delta", "mountain pass", "free port",     "citadel"};

// Sentences that stood in for real words while the districts were being built.
const char* const kStandIns[] = {"training ground", "still being built", "placeholder", "lorem", "todo", "tbd", "for now"};

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

TEST(ShippedLevels, EachTellsItsOwnStoryBriefingAndFollowUp) {
  const mf::scene::DirectorySource data(MF_DATA_DIR);
  gameplay::MissionCatalog catalog;
  struct Field {
    const char* name;
    std::string gameplay::Mission::*text;
    std::map<std::string, int> seen;  // text -> the level that used it first
  } fields[] = {{"story", &gameplay::Mission::story, {}},
                {"briefing", &gameplay::Mission::briefing, {}},
                {"follow-up", &gameplay::Mission::followUp, {}}};
  for (int level = 1; level <= gameplay::kLevelCount; ++level) {
    mf::scene::LoadErrors errors;
    auto mission = catalog.get(data, level, errors);
    ASSERT_TRUE(mission) << level << ": " << mf::scene::formatErrors(errors);
    for (Field& f : fields) {
      const std::string& text = (*mission).*f.text;
      EXPECT_FALSE(text.empty()) << "level " << level << " has no " << f.name;
      for (const char* standIn : kStandIns)
        EXPECT_EQ(lower(text).find(standIn), std::string::npos) << "level " << level << "'s " << f.name << ": " << text;
      auto [first, fresh] = f.seen.emplace(text, level);
      EXPECT_TRUE(fresh) << "level " << level << "'s " << f.name << " is level " << first->second << "'s";
    }
    EXPECT_TRUE(mission->briefing.starts_with("Mission " + std::to_string(level) + ". ")) << mission->briefing;
    const char* district = kDistricts[(level - 1) % 20];
    EXPECT_NE(lower(mission->briefing).find(district), std::string::npos)
        << "level " << level << "'s briefing does not name the " << district << ": " << mission->briefing;
    EXPECT_NE(mission->story, mission->briefing) << level;
  }
}

// Every level's story and briefing are spoken whole: by the synthesiser (not the silence put in
// its place when it fails) and for as long as their words take.
TEST(ShippedLevels, TheirStoriesAndBriefingsAreSpokenWhole) {
  const mf::scene::DirectorySource data(MF_DATA_DIR);
  gameplay::MissionCatalog catalog;
  for (int level = 1; level <= gameplay::kLevelCount; ++level) {
    mf::scene::LoadErrors errors;
    auto m = catalog.get(data, level, errors);
    ASSERT_TRUE(m) << mf::scene::formatErrors(errors);
    for (const std::string* line : {&m->story, &m->spokenBriefing()}) {
      mf::ClipPtr clip = mf::audio::speak(*line);
      ASSERT_TRUE(clip) << *line;
      float peak = 0;
      for (float v : clip->samples) peak = std::max(peak, std::fabs(v));
      EXPECT_GT(peak, 0.05f) << "level " << level << ": spoken, not silence: " << *line;
      // A brisk reader manages about 20 characters a second; a clip much shorter lost its end.
      EXPECT_GT(clip->length(), static_cast<double>(line->size()) / 25.0) << "level " << level << ": " << *line;
    }
  }
}

}  // namespace
}  // namespace gameplay_test
