#pragma once
// levelselection: the mission picker. Each time the panel opens it keeps the stored unlocked count
// within the level buttons, unlocks the modes the player has earned, selects the highest unlocked
// mission and locks every button above it. A level button stores its number under
// "selectedlevel", which the gameplay scene reads when it starts.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/ui/text.h"
#include "menu/menu_click.h"

class levelselection : public mf::Behaviour {
  MF_COMPONENT(levelselection, mf::Behaviour)
public:
  mf::List<mf::Ref<mf::SceneObject>> levels;
  mf::List<float> lvlpos;
  int selectedlevel = 0;
  int j = 0;
  menu::SoundClip buttonSound;
  menu::SoundClip typingsound;
  mf::Ref<mf::ui::Text> missiontext;
  mf::Ref<mf::ui::Text> missionhead;
  mf::List<std::string> headstatements;
  mf::Ref<mf::SceneObject> contentarea;
  mf::Ref<mf::SceneObject> lvlselection;
  mf::Ref<mf::SceneObject> daynightselection;
  mf::Ref<mf::SceneObject> seasonselection;
  mf::Ref<mf::SceneObject> othermode;
  mf::List<mf::Ref<mf::SceneObject>> modes;
  mf::List<mf::Ref<mf::SceneObject>> modelocks;

  void selected_level(int lvl);
  void modeselected();
  void afterseason();
  // Starts the headline typewriter; bound in the scene (nothing in the menu's own code starts it).
  void missionheadread();

  int headlineIndex() const { return n; }

protected:
  void onEnable() override;
  void onDisable() override;

private:
  mf::Routine typeHeadline();
  int n = 0;
};
