#pragma once
// The `mission:` block at the top of a level file (data/levels/levelNN.yaml): what the level
// manager, the briefing and the clock need to know of a level before its objects are loaded.
//
//   mission:
//     form: car            # the body the level starts in: robot, tiger, car or flyingcar
//     district: docks      # where it is played: layouts/districts/docks.yaml (one of kDistricts)
//     targets: 3           # what countfunt and the enemies count down
//     coins: 1100          # the coin goal shown beside the coins earned
//     time: 210            # seconds
//     briefing: "Mission 7. Driver, ..."
//     follow-up: "Cars delivered. ..."
//     narration: "..."     # optional: what is spoken while the briefing types; the briefing itself
//                          # when left out
//     story: "..."         # optional: the story screen's text, spoken; the scene's own when left out
//     hints: [move, jump]  # optional: the control lessons of the HUD's hint line, in order (the
//                          # first mission of each body); none when left out
//
// The block comes first in the file, so that entering a mission reads the blocks of all forty
// levels without parsing their objects: MissionCatalog parses only the lines up to the next
// top-level key.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/file_source.h"
#include "engine/scene/load_error.h"
#include "engine/scene/yaml_doc.h"

namespace gameplay {

inline constexpr int kLevelCount = 40;

// The places a mission can be played in, each a layout written by tools/content/districts.py. Level
// N and level N + 20 share one, in this order.
inline constexpr const char* kDistricts[] = {
    "docks",       "old_market",   "rail_yard", "harbour_bridge", "power_plant", "airfield",    "industrial_park",
    "canyon_road", "refinery",     "high_towers", "quarry",       "storm_coast", "city_centre", "jungle_ruins",
    "dam",         "military_base", "river_delta", "mountain_pass", "free_port",  "citadel"};

struct Mission {
  int form = -1;  // 0 robot, 1 tiger, 2 car, 3 flying car
  std::string district;  // one of kDistricts
  int targets = 0;
  int coins = 0;
  int time = 0;
  std::string briefing;
  std::string followUp;
  std::string narration;
  std::string story;
  std::string title;  // shown with the mission's number over the story's picture
  std::vector<std::string> hints;
  int hintsLine = 0;  // where the file lists them, for a name that names no lesson

  // What is spoken while the briefing types.
  const std::string& spokenBriefing() const { return narration.empty() ? briefing : narration; }
};

// Reads a mission block; every problem becomes one error naming the file, line and key.
bool readMission(const mf::scene::DocNode& block, const std::string& file, Mission& out, mf::scene::LoadErrors& errors);

// "levels/level07.yaml" for 7.
std::string levelFile(int level);

// The mission blocks of the level files, read once per file text and shared by every load.
// Thread-safe: the loader thread fills per-level tables while the game may ask for a start form.
class MissionCatalog {
public:
  // The level's block, or null with errors when its file is missing or its block is wrong.
  std::shared_ptr<const Mission> get(const mf::scene::FileSource& files, int level, mf::scene::LoadErrors& errors);
  // Forgets every file (benchmarks of a cold start).
  void clear();

  // The catalog of the running game, reading the data folder.
  static MissionCatalog& shared();

private:
  struct Entry {
    std::string head;  // the text that was parsed
    std::shared_ptr<const Mission> mission;
    mf::scene::LoadErrors errors;
  };
  std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

// The start form of a level from its level file under the data folder; -1 outside 1 to 40 or when
// the file has problems (logged).
int startFormOf(int level);

// The district of a level from its level file under the data folder; the first district when the
// file has problems, which its own load then reports.
std::string districtOf(int level);

}  // namespace gameplay
