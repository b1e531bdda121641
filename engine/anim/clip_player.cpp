/*
 * Moves one clip's time forward, sends the events passed on the way and then poses the parts found
 * by start. The order matters: events go out before the time is stored, and an event's receiver
 * may call start or clear on this same player. generation_ counts those calls, so fire can notice
 * one and advance can leave the new state alone.
 */
#include "engine/anim/clip_player.h"

#include <cmath>
#include <set>
#include <string>

#include "engine/anim/part_path.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace mf {

void ClipPlayer::start(AnimationClipPtr clip, SceneObject& owner) {
  ++generation_;
  clip_ = std::move(clip);
  time_ = 0;
  parts_.clear();
  if (!clip_) return;
  for (std::size_t i = 0; i < clip_->tracks.size(); ++i) {
    const std::string& path = clip_->tracks[i].part;
    const std::vector<SceneObject*> parts = anim::findParts(owner, path);
    if (parts.empty()) log::warning("animation " + clip_->name + ": no part \"" + path + "\" below " + owner.path());
    // The track's index is kept with each part, since a path with "*" can give one track several
    // parts.
    for (SceneObject* part : parts) parts_.emplace_back(i, Ref<SceneObject>(*part));
  }
}

void ClipPlayer::clear() {
  ++generation_;
  clip_.reset();
  parts_.clear();
  time_ = 0;
}

bool ClipPlayer::fire(float from, float to, bool closed, SceneObject& owner) {
  const std::uint32_t gen = generation_;
  AnimationClipPtr keep = clip_;  // an event may start another clip on us
  for (const AnimationEvent& e : keep->events) {
    if (e.time < from) continue;
    // Stopping at the first later event relies on the clip's events being sorted by time.
    if (e.time > to || (e.time == to && !closed)) break;
    if (owner.sendMessage(e.function, Value(e.arg)) == 0) {
      // An authoring slip, not a per-frame condition: say it once per clip and event.
      static std::set<std::string> reported;
      if (reported.insert(keep->name + "#" + e.function).second)
        log::warning("animation event " + e.function + " of " + keep->name + " has no receiver on " + owner.path());
    }
    if (gen != generation_) return false;
  }
  return true;
}

bool ClipPlayer::advance(float dt, SceneObject& owner) {
  // Time only runs forward: a zero or negative step raises no events and leaves the pose as it is.
  if (!clip_ || dt <= 0) return false;
  const double length = clip_->length;
  if (clip_->loop) {
    double t0 = time_, t1 = time_ + dt;
    // Each pass fires its events once; a huge step fires at most a few passes, not thousands.
    int passes = 0;
    while (t0 < t1 && passes++ < 4) {
      const double passEnd = std::min(t1, length);
      // For a 1 s clip at 0.9 and a step of 0.3, the first pass fires [0.9, 1.0] and the second
      // [0, 0.2), which leaves the time at 0.2.
      if (!fire(static_cast<float>(t0), static_cast<float>(passEnd), t1 >= length, owner)) return false;
      if (t1 < length) {
        t0 = t1;
        break;
      }
      t0 = 0;
      t1 -= length;
    }
    time_ = std::fmod(std::max(0.0, t1), length);
    pose();
    return false;
  }
  // A finished clip holds its last pose, and its end is reported by the one call that reached it.
  if (time_ >= length) return false;
  const double t1 = std::min(length, time_ + dt);
  const bool reachedEnd = t1 >= length;
  if (!fire(static_cast<float>(time_), static_cast<float>(t1), reachedEnd, owner)) return false;
  time_ = t1;
  pose();
  return reachedEnd;
}

void ClipPlayer::pose() const {
  const float t = static_cast<float>(time_);
  for (const auto& [index, ref] : parts_) {
    SceneObject* part = ref.get();
    // A part destroyed since start is passed over.
    if (!part) continue;
    const AnimationTrack& track = clip_->tracks[index];
    Transform& tr = part->transform();
    if (!track.position.empty()) tr.setLocalPosition(anim::sampleKeys(track.position, t));
    if (!track.rotation.empty()) tr.setLocalEulerAngles(anim::sampleKeys(track.rotation, t));
    if (!track.scale.empty()) tr.setLocalScale(anim::sampleKeys(track.scale, t));
  }
}

}  // namespace mf
