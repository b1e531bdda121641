#pragma once
// AnimatorController: the named states an Animator moves between, one clip each. From YAML:
//
//   default: idle
//   states:
//     - {name: idle, clip: animations/robot_idle.yaml}
//     - {name: attack, clip: animations/robot_attack.yaml, speed: 1.5, next: idle}
//
// `next` names the state that follows when a clip that does not loop reaches its end.
//
// A state may blend clips by the body's speed instead of playing one: each clip is given the speed
// in metres per second at which it plays alone, in rising order, and between two of them both
// play, weighted by how near the speed is to each, in step with each other (a walk and a run
// share the moment their feet land). Above the last, the last clip plays faster in proportion.
// Blended clips raise no events.
//
//   default: move
//   airborne: jump                      # optional: the state while the body is off the ground
//   states:
//     - name: move
//       blend:
//         - {clip: animations/robot_idle.yaml, at: 0}
//         - {clip: animations/robot_walk.yaml, at: 1.5}
//         - {clip: animations/robot_run.yaml, at: 4.5}
//     - {name: jump, clip: animations/robot_jump.yaml}
//
// The body's controller (the character kit) reports its speed and whether it is on the ground;
// the animator moves between the default and the airborne state by that, and leaves any other
// state (an attack) to finish first.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace mf {

struct BlendPoint {
  AnimationClipPtr clip;
  float at = 0;  // metres per second
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;          // null when the state blends
  std::vector<BlendPoint> blend;  // by rising speed
  float speed = 1.0f;
  std::string next;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorState> states;
  int defaultState = 0;
  int airborneState = -1;  // none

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
