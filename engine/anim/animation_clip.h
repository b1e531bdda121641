#pragma once
// AnimationClip: keyed motion of the named parts of a model, with events. Loaded from YAML under
// data/animations:
//
//   length: 1.0
//   loop: true
//   tracks:
//     - part: Wheel             # a child (or path of children) of the animated object; omit for itself
//       rotation: [[0, 0, 0, 0], [1, 360, 0, 0]]   # [time, x, y, z], Euler degrees
//       position: [[0, 0, 0, 0], [0.5, 0, 1, 0]]
//       scale:    [[0, 1, 1, 1]]
//   events:
//     - {time: 0.5, function: newtransform, arg: ""}
//
// Keys are interpolated linearly; before the first key and after the last the end key holds.
// Rotations interpolate their Euler angles, so 0 to 360 is a full turn.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace mf {

class SceneObject;

struct AnimationKey {
  float time;
  Vec3 value;
};

struct AnimationTrack {
  std::string part;  // empty: the animated object itself
  std::vector<AnimationKey> position, rotation, scale;
};

struct AnimationEvent {
  float time;
  std::string function;
  std::string arg;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

namespace anim {

// Cached by asset path; null (with a log line naming file, line and key) when missing or wrong.
AnimationClipPtr loadClip(std::string_view assetPath);
// From text; on failure says why ("line N: ...").
AnimationClipPtr parseClip(const std::string& text, const std::string& name, std::string& error);

Vec3 sampleKeys(const std::vector<AnimationKey>& keys, float time);

}  // namespace anim
}  // namespace mf
