#pragma once
// controlhint: one lesson of the hint line that teaches a body's controls (controlhints): the words
// for a keyboard or gamepad player, the words for a touch player, and the controls whose use shows
// that the player has got it. Buttons count however they are pressed (touch, key or pad); an axis
// counts when pushed past half way, or only one way when its name ends in + or -.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace mf::ui {
class Input;
class Selectable;
}  // namespace mf::ui

class controlhint : public mf::Behaviour {
  MF_COMPONENT(controlhint, mf::Behaviour)
public:
  std::string keys;
  std::string touch;
  mf::List<std::string> axes;  // "moveX", "pitch+", "pitch-"
  mf::List<mf::Ref<mf::ui::Selectable>> buttons;

  // Whether the player is using one of its controls now.
  bool used(const mf::ui::Input& input) const;
};
