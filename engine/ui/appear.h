#pragma once
// Appear: a panel that grows into place and fades in over a moment each time it comes on, and
// shrinks a little and fades out when it goes off, so a screen change reads as a change and not a
// flicker. The renderer scales the object's whole subtree about its centre; while it closes it is
// only drawn: it is off for everything else (pointers, keys, behaviours) at once.
#include "engine/core/behaviour.h"

namespace mf::ui {

class Appear : public Behaviour {
  MF_COMPONENT(Appear, Behaviour)
public:
  float duration = 0.18f;       // unscaled seconds, so it plays while the game is paused
  float closeDuration = 0.12f;  // the same, going off

  // 0 when it has just come on, 1 once settled, eased.
  float progress(double now) const;
  // Once it has gone off: 1 at once, falling to 0 when it is no longer seen, eased.
  float closing(double now) const;

protected:
  void onEnable() override;
  void onDisable() override;

private:
  double shownAt_ = -1e9;
  double hiddenAt_ = -1e9;
};

}  // namespace mf::ui
