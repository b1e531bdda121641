#pragma once
// loadingwait: a short loading placeholder. Every opening shows it alone for 5 s of game time,
// then the panel behind it.
#include "engine/core/behaviour.h"

class loadingwait : public mf::Behaviour {
  MF_COMPONENT(loadingwait, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> loading;
  mf::Ref<mf::SceneObject> mainpanel;

  void laodwaiting();

protected:
  void onEnable() override;
  void onDisable() override;
};
