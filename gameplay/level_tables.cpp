#include "gameplay/level_tables.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/audio/audio_clip.h"
#include "engine/audio/spoken_lines.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_hooks.h"
#include "gameplay/StoryScreen.h"
#include "gameplay/controlhints.h"
#include "gameplay/storyshot.h"
#include "gameplay/TimeController_KT.h"
#include "gameplay/levelmanager_KT.h"
#include "gameplay/missions_KT.h"

namespace gameplay {
namespace {

using mf::Ref;
using mf::SceneObject;
using mf::scene::LoadErrors;

template <typename T>
T* firstOfType(const SceneObject& o) {
  if (T* c = o.getComponent<T>()) return c;
  for (const mf::Transform* child : o.transform().children())
    if (T* c = firstOfType<T>(child->object())) return c;
  return nullptr;
}

template <typename T>
T* firstOfType(const mf::Scene& scene) {
  for (SceneObject* root : scene.roots())
    if (T* c = firstOfType<T>(*root)) return c;
  return nullptr;
}

// The level's own object in one of the scene's per-level groups: the level file puts exactly one there.
Ref<SceneObject> levelObject(const mf::Scene& scene, const char* group, const std::string& levelPath, LoadErrors& errors) {
  SceneObject* g = scene.findByPath(group);
  const int n = g ? g->transform().childCount() : 0;
  if (n != 1) {
    errors.push_back({levelPath, 0, group, "",
                      std::string("expected the level file to put one object under ") + group + ", found " + std::to_string(n)});
    return {};
  }
  return Ref<SceneObject>(g->child(0));
}

// Entering the gameplay scene: its include parameter, and the tables filled once it is built.
const bool registered = [] {
  mf::scene::registerFileBlock("mission", [](const mf::scene::DocNode& block, const std::string& file, LoadErrors& errors) {
    Mission unused;
    readMission(block, file, unused, errors);
  });
  mf::scene::registerParameter("level", [] {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", selectedLevel());
    return std::string(digits);
  });
  // The place the chosen level is played in, from the same mission catalog. Each district lays the
  // whole town under the same names, so a check reads the scene with one district at a time.
  mf::scene::registerParameter("district", [] { return districtOf(selectedLevel()); },
                               mf::scene::ParameterFiles::Alternatives);
  mf::scene::registerBuildStep([](mf::Scene& scene, const mf::scene::Parameters& used,
                                  const mf::scene::FileSource& files, LoadErrors& errors) {
    auto it = used.find("level");
    if (it == used.end()) return true;  // not a mission
    int level = 0;
    std::from_chars(it->second.data(), it->second.data() + it->second.size(), level);
    std::shared_ptr<const Mission> missions[kLevelCount];
    const std::size_t before = errors.size();
    for (int k = 0; k < kLevelCount; ++k) missions[k] = MissionCatalog::shared().get(files, k + 1, errors);
    if (errors.size() != before) return false;
    return fillLevelTables(scene, level, missions, levelFile(level), errors);
  });
  // What the missions speak: each level's briefing (or its narration) and its story.
  mf::audio::registerLineSource([](const mf::scene::FileSource& files, std::vector<mf::audio::SpokenLine>& out,
                                   LoadErrors& errors) {
    MissionCatalog catalog;
    for (int level = 1; level <= kLevelCount; ++level) {
      auto mission = catalog.get(files, level, errors);
      if (!mission) continue;
      out.push_back({mission->spokenBriefing()});
      if (!mission->story.empty()) out.push_back({mission->story});
    }
  });
  return true;
}();

}  // namespace

int selectedLevel() {
  if (!mf::Prefs::isInstalled()) return 1;
  return std::clamp(mf::Prefs::current().getInt("selectedlevel"), 1, kLevelCount);
}

bool fillLevelTables(mf::Scene& scene, int level, const std::shared_ptr<const Mission> (&missions)[kLevelCount],
                     const std::string& levelPath, LoadErrors& errors) {
  const std::size_t before = errors.size();
  auto* manager = firstOfType<levelmanager_KT>(scene);
  auto* briefing = firstOfType<missions_KT>(scene);
  auto* clock = firstOfType<TimeController_KT>(scene);
  if (!manager || !briefing || !clock || level < 1 || level > kLevelCount) {
    errors.push_back({levelPath, 0, "", "",
                      "expected a mission scene with levelmanager_KT, missions_KT and TimeController_KT, entered at a level "
                      "from 1 to 40"});
    return false;
  }
  constexpr std::size_t n = kLevelCount;
  for (auto* list : {&manager->levels, &manager->playerpos, &manager->remote, &manager->R_Camera}) {
    list->clear();
    list->resize(n);
  }
  manager->targets.resize(n);
  manager->targetcoins.resize(n);
  briefing->bottomstatements.resize(n);
  briefing->newmission.resize(n);
  briefing->bottomstatementsaudio.resize(n);
  clock->timeToCompleteLevels.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    const Mission& m = *missions[k];
    const auto i = static_cast<std::ptrdiff_t>(k);
    manager->targets[i] = m.targets;
    manager->targetcoins[i] = m.coins;
    briefing->bottomstatements[i] = m.briefing;
    briefing->newmission[i] = m.followUp;
    briefing->bottomstatementsaudio[i] = std::string(mf::audio::kSpeakPrefix) + m.spokenBriefing();
    clock->timeToCompleteLevels[i] = m.time;
  }
  // The story screen's table is left empty while no level tells a story of its own.
  if (auto* story = firstOfType<StoryScreen>(scene)) {
    story->stories.clear();
    if (std::any_of(std::begin(missions), std::end(missions), [](const auto& m) { return !m->story.empty(); })) {
      story->stories.resize(n);
      for (std::size_t k = 0; k < n; ++k) story->stories[static_cast<std::ptrdiff_t>(k)] = missions[k]->story;
    }
  }
  if (auto* shot = firstOfType<storyshot>(scene)) {
    shot->titles.resize(n);
    for (std::size_t k = 0; k < n; ++k) shot->titles[static_cast<std::ptrdiff_t>(k)] = missions[k]->title;
  }
  const std::ptrdiff_t at = level - 1;
  // Only the entered level's lessons matter; a name that names no lesson is the level file's fault.
  if (auto* hints = firstOfType<controlhints>(scene)) {
    hints->steps.clear();
    for (const std::string& name : missions[at]->hints) {
      if (!hints->lesson(name))
        errors.push_back({levelPath, missions[at]->hintsLine, "", "mission.hints",
                          "expected the name of a lesson of the hint line, found \"" + name + "\""});
      hints->steps.push_back(name);
    }
  }
  manager->levels[at] = levelObject(scene, "/Levels", levelPath, errors);
  manager->playerpos[at] = levelObject(scene, "/StartPoses", levelPath, errors);
  manager->remote[at] = levelObject(scene, "/Objectives", levelPath, errors);
  manager->R_Camera[at] = levelObject(scene, "/CutsceneCameras", levelPath, errors);
  // This level's lines are spoken now, while the scene is built (off the frame for a background
  // load), rather than by the frame that first plays them.
  (void)mf::audio::loadClip(briefing->bottomstatementsaudio[at]);
  if (const std::string& story = missions[level - 1]->story; !story.empty())
    (void)mf::audio::loadClip(std::string(mf::audio::kSpeakPrefix) + story);
  return errors.size() == before;
}

}  // namespace gameplay
