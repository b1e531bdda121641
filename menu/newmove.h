#pragma once
// newmove: mirrors the slider on its own object into two fill images, every frame.
#include "engine/core/behaviour.h"
#include "engine/ui/image.h"

class newmove : public mf::Behaviour {
  MF_COMPONENT(newmove, mf::Behaviour)
public:
  mf::Ref<mf::ui::Image> new1;
  mf::Ref<mf::ui::Image> new2;

  void update() override;
};
