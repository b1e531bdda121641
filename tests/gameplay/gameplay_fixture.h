#pragma once
// Plays the real gameplay scene headless, on an in-memory preference store, one 1/50 s frame at a
// time, so the delayed calls of a mission can be timed to the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/engine_setup.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/analytics/analytics.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "gameplay/TimeController_KT.h"
#include "gameplay/levelmanager_KT.h"
#include "gameplay/missions_KT.h"
#include "gameplay/mygamemanager_KT.h"

namespace gameplay_test {

inline constexpr float kFrame = 0.02f;

class GameplayScene : public ::testing::Test {
protected:
  mf::Prefs prefs;
  mf::World world;
  mf::log::Capture logs;

  GameplayScene() {
    mf::Prefs::install(prefs);
    mf::app::installSystems(world, MF_DATA_DIR);
    mf::analytics::setEnabled(true);
  }
  ~GameplayScene() override {
    mf::analytics::setEnabled(true);
    mf::Prefs::uninstall();
  }

  // Enters the gameplay scene at `level` and runs its first frame (the start steps).
  void enter(int level) {
    mf::Prefs::current().setInt("selectedlevel", level);
    eventMark = mf::analytics::sentCount();
    ASSERT_TRUE(mf::SceneManager::of(world).loadScene("gameplay_KT"));
    world.frame(kFrame);  // the swap
    world.frame(kFrame);  // start
  }
  // The story ends and the mission starts, as the story tap and the start button do.
  void startMission() {
    manager().delaystartup();
    outcome().Startmission();
    world.frame(kFrame);
  }
  // Ends the story without its own briefing run, for tests that type briefings themselves.
  void endStoryQuietly() {
    manager().delaystartup();
    briefing().stopAllRoutines();
  }
  void run(float seconds) {
    for (int n = static_cast<int>(std::lround(seconds / kFrame)); n > 0; --n) world.frame(kFrame);
  }

  mf::SceneObject& at(const std::string& path) {
    mf::SceneObject* o = world.scene().findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  bool active(const std::string& path) { return at(path).activeInHierarchy(); }
  std::string text(const std::string& path) { return at(path).getComponent<mf::ui::Text>()->text; }
  levelmanager_KT& manager() { return *at("/GameManager").getComponent<levelmanager_KT>(); }
  mygamemanager_KT& outcome() { return *at("/GameManager").getComponent<mygamemanager_KT>(); }
  missions_KT& briefing() { return *at("/GameManager").getComponent<missions_KT>(); }
  TimeController_KT& clock() { return *at("/TimeController").getComponent<TimeController_KT>(); }
  std::vector<std::string> events() { return mf::analytics::sentSince(eventMark); }
  bool logged(const std::string& line) {
    for (const auto& l : logs.lines())
      if (l == line) return true;
    return false;
  }

  std::size_t eventMark = 0;
};

}  // namespace gameplay_test
