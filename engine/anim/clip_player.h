#pragma once
// ClipPlayer: plays one clip on an object's parts: advances its time, raises the events it passes
// (each once per pass) and poses the parts. Animator and LegacyAnimation both use it.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/ref.h"

namespace mf {

class ClipPlayer {
public:
  // Starts `clip` from its beginning on `owner`, finding the parts by name below it (part_path.h).
  void start(AnimationClipPtr clip, SceneObject& owner);
  void clear();
  // Advances by `dt` seconds of clip time. Events with times in [old, new) fire, by message to the
  // owner's behaviours; a clip that does not loop also fires the events at its very end once.
  // Returns true when a clip that does not loop reached its end in this call.
  bool advance(float dt, SceneObject& owner);

  const AnimationClip* clip() const { return clip_.get(); }
  double time() const { return time_; }
  bool playing() const { return clip_ && (clip_->loop || time_ < clip_->length); }

private:
  // Fires the events in [from, to), or [from, to] when `closed`; false if an event restarted us.
  bool fire(float from, float to, bool closed, SceneObject& owner);
  void pose() const;

  AnimationClipPtr clip_;
  double time_ = 0;
  std::vector<std::pair<std::size_t, Ref<SceneObject>>> parts_;  // each part a track moves, by track
  std::uint32_t generation_ = 0;
};

}  // namespace mf
