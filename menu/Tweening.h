#pragma once
// Tweening: a panel that slides in from the left each time it opens, with an elastic settle, and
// goes back to its start position when it closes.
#include "engine/core/behaviour.h"

class Tweening : public mf::Behaviour {
  MF_COMPONENT(Tweening, mf::Behaviour)
public:
  static constexpr float kShownX = 23.0f;
  static constexpr float kHiddenX = -112.0f;

protected:
  void onEnable() override;
  void onDisable() override;
};
