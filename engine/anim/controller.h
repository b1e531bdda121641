#pragma once
// AnimatorController: the named states an Animator moves between, one clip each. From YAML:
//
//   default: idle
//   states:
//     - {name: idle, clip: animations/robot_idle.yaml}
//     - {name: attack, clip: animations/robot_attack.yaml, speed: 1.5, next: idle}
//
// `next` names the state that follows when a clip that does not loop reaches its end.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace mf {

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;
  float speed = 1.0f;
  std::string next;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorState> states;
  int defaultState = 0;

  int find(std::string_view stateName) const;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

namespace anim {

ControllerPtr loadController(std::string_view assetPath);
// `clip` finds the clip a state names; the game's own loader unless the caller (the data check)
// reads clips from elsewhere.
using ClipSource = std::function<AnimationClipPtr(const std::string& assetPath)>;
ControllerPtr parseController(const std::string& text, const std::string& name, std::string& error,
                              const ClipSource& clip = {});
// Forgets cached clips and controllers.
void clearCache();

}  // namespace anim
}  // namespace mf
