#pragma once
// The doors' and drawers' tween: one axis, in local space, at an even pace.
#include <string>

#include "engine/kits/tween/tween.h"

namespace props {

inline mf::Tween::Table linearTween(char axis, float target, float seconds) {
  return {{std::string(1, axis), target}, {"time", seconds}, {"islocal", true}, {"easetype", std::string("linear")}};
}

}  // namespace props
