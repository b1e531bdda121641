#pragma once
// Appear: a panel that grows into place and fades in over a moment each time it comes on, so a
// screen change reads as a change and not a flicker. The renderer scales the object's whole subtree
// about its centre; pointer routing uses the final layout throughout.
#include "engine/core/behaviour.h"

namespace mf::ui {

class Appear : public Behaviour {
  MF_COMPONENT(Appear, Behaviour)
public:
  float duration = 0.18f;  // unscaled seconds, so it plays while the game is paused

  // 0 when it has just come on, 1 once settled, eased.
  float progress(double now) const;

protected:
  void onEnable() override;

private:
  double shownAt_ = -1e9;
};

}  // namespace mf::ui
