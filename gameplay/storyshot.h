#pragma once
// storyshot: the story screen's picture. While the story shows, the level's cut-scene camera shows
// the place of the mission, and the heading over it names the mission: its number and its title
// (`titles`, filled from the level files). The camera goes off again with the story, unless it was
// already on.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "gameplay/levelmanager_KT.h"

class storyshot : public mf::Behaviour {
  MF_COMPONENT(storyshot, mf::Behaviour)
public:
  mf::Ref<levelmanager_KT> manager;
  mf::Ref<mf::ui::Text> heading;
  mf::List<std::string> titles;  // per level, index level number - 1

  void update() override;

protected:
  void onDisable() override;

private:
  bool shown_ = false;
  mf::Ref<mf::SceneObject> camera_;  // the camera this turned on, if it did
};
