#pragma once
// showcase: while the shop is open, its own showcase camera is the only view drawn. The menu's
// camera is switched off meanwhile: the shop's panel hides the backdrop anyway, the software
// renderer is spared a second view, and the sun's shadows fall around the showcase, the first
// view drawn.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

class showcase : public mf::Behaviour {
  MF_COMPONENT(showcase, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> shop;  // the shop's panel
  mf::Ref<mf::Camera> view;       // the menu's camera

  void update() override;
};
