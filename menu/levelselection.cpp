/*
 * Drives the mission picker from the stored "unlockedlevels" count. Opening the panel first brings
 * that count into range, then opens the earned modes, picks the highest unlocked mission through
 * selected_level and sets the locks through afterseason. Level buttons and modeselected go through
 * selected_level too, so the stored choice, the title and the headline index n change together.
 * The headline is typed by a routine that any new pick stops.
 */
#include "menu/levelselection.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/analytics/analytics.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"
#include "engine/ui/selectable.h"

MF_DESCRIBE(levelselection) {
  t.field("levels", &levelselection::levels)
      .field("lvlpos", &levelselection::lvlpos)
      .field("selectedlevel", &levelselection::selectedlevel)
      .field("j", &levelselection::j)
      .field("buttonSound", &levelselection::buttonSound)
      .field("typingsound", &levelselection::typingsound)
      .field("missiontext", &levelselection::missiontext)
      .field("missionhead", &levelselection::missionhead)
      .field("headstatements", &levelselection::headstatements)
      .field("contentarea", &levelselection::contentarea)
      .field("lvlselection", &levelselection::lvlselection)
      .field("daynightselection", &levelselection::daynightselection)
      .field("seasonselection", &levelselection::seasonselection)
      .field("othermode", &levelselection::othermode)
      .field("modes", &levelselection::modes)
      .field("modelocks", &levelselection::modelocks);
  t.method("selected_level", &levelselection::selected_level)
      .method("modeselected", &levelselection::modeselected)
      .method("afterseason", &levelselection::afterseason)
      .method("missionheadread", &levelselection::missionheadread);
}

namespace {

// The unlocked count at which each mode button opens; mode 0 stays as the scene authored it.
constexpr int kModeThresholds[] = {0, 11, 21, 31};

void setOpen(mf::SceneObject& button, bool open) {
  mf::Ref<mf::ui::Selectable>(button.getComponent<mf::ui::Selectable>())->interactable = open;
}

}  // namespace

void levelselection::onEnable() {
  daynightselection->setActive(true);
  world().time().timeScale = 1.0f;
  mf::Prefs& prefs = mf::Prefs::current();
  // The count must be in range before anything below reads it: with 40 buttons, a stored 0 becomes
  // 1 and a stored 45 becomes 40.
  if (prefs.getInt("unlockedlevels") <= 0) prefs.setInt("unlockedlevels", 1);
  const int buttons = static_cast<int>(levels.size());
  if (prefs.getInt("unlockedlevels") > buttons) prefs.setInt("unlockedlevels", buttons);
  // This only opens modes and never closes one; a count of 21 opens modes 1 and 2 and leaves mode
  // 3 as it was. Both lists need four entries, as index 3 is reached.
  for (int m = 1; m < 4; ++m) {
    if (prefs.getInt("unlockedlevels") < kModeThresholds[m]) continue;
    setOpen(*modes[m], true);
    modelocks[m]->setActive(false);
  }
  const int unlocked = prefs.getInt("unlockedlevels");
  selectedlevel = unlocked;
  missiontext->setText("MISSION " + std::to_string(unlocked));
  n = unlocked - 1;
  selected_level(unlocked);
  afterseason();
}

void levelselection::onDisable() {
  daynightselection->setActive(false);
  seasonselection->setActive(false);
  lvlselection->setActive(false);
}

void levelselection::selected_level(int lvl) {
  // A headline still being typed must stop before the text is cleared, or it would go on adding
  // letters for the mission picked before.
  stopAllRoutines();
  missionhead->setText("");
  menu::playOnOwnEmitter(*this, buttonSound);
  selectedlevel = lvl;
  missiontext->setText("MISSION " + std::to_string(lvl));
  mf::Prefs& prefs = mf::Prefs::current();
  prefs.setInt("selectedlevel", lvl);
  mf::log::line("levelnum_" + std::to_string(prefs.getInt("selectedlevel")));
  // Missions count from 1 and headlines from 0, so mission 3 uses entry 2.
  n = lvl - 1;
  mf::analytics::send("level_started_" + std::to_string(prefs.getInt("selectedlevel")));
}

// Picks the highest unlocked mission again, whatever was selected before, and refreshes the locks.
void levelselection::modeselected() {
  seasonselection->setActive(false);
  selected_level(mf::Prefs::current().getInt("unlockedlevels"));
  afterseason();
}

void levelselection::afterseason() {
  // The bound is the player's progress, not the level last picked: the two are equal whenever the
  // panel's own steps call this, and a scene binding that calls it after a pick must not lock
  // missions the player has already won.
  const int unlocked = mf::Prefs::current().getInt("unlockedlevels");
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    mf::SceneObject& button = *levels[i];
    // Index i stands for mission i + 1: with 3 unlocked, indices 0 to 2 open.
    const bool open = i < unlocked;
    setOpen(button, open);
    // The button's second child is shown exactly while the button is locked, so each level button
    // needs at least two children.
    button.transform().child(1).object().setActive(!open);
  }
}

void levelselection::missionheadread() { startRoutine(typeHeadline()); }

// Waits half a second, then adds one letter with its sound every 0.08 s; a headline of 10 letters
// is complete after about 1.3 s.
mf::Routine levelselection::typeHeadline() {
  missionhead->setText("");
  co_await mf::seconds(0.5f);
  const std::string headline = headstatements[n];
  for (char c : headline) {
    co_await mf::seconds(0.08f);
    menu::playOnOwnEmitter(*this, typingsound);
    missionhead->setText(missionhead->text + c);
  }
}
