#pragma once
// arrow: the guidance arrow over the player, turned every frame to point at where the player
// must go next. Scene bindings retarget it with setarowtarget.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class arrow : public mf::Behaviour {
  MF_COMPONENT(arrow, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> arrowTarget;

  void setarowtarget(mf::Ref<mf::SceneObject> setarrow);

  void update() override;
};
