#pragma once
// feedback: the star-rating widget. Four stars or more close it (the player is sent on to the
// store by the scene); three or fewer show the confirm button.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/ui/image.h"

class feedback : public mf::Behaviour {
  MF_COMPONENT(feedback, mf::Behaviour)
public:
  mf::List<mf::Ref<mf::ui::Image>> stars;
  mf::Ref<mf::SceneObject> ok;

  void starfeedback(int starindex);

protected:
  void onEnable() override;
};
