/*
 * Poses parts from the two blend points nearest the body's speed. start only records the points
 * and the owner; the first advance resolves track paths into channels, one per moved part, and
 * bindings, which tie each point's tracks to those channels. Each advance then picks the pair with
 * mixAt, moves the shared phase on and lets pose sample both clips and write the weighted result.
 */
#include "engine/anim/blend_player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/part_path.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace mf {

namespace {
// Clips are compared by identity, not content, so a clip loaded anew counts as a different one.
bool samePoints(const std::vector<BlendPoint>& a, const std::vector<BlendPoint>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].clip != b[i].clip || a[i].at != b[i].at) return false;
  return true;
}
Vec3 mix(Vec3 a, Vec3 b, float w) { return a + (b - a) * w; }
}  // namespace

void BlendPlayer::start(const std::vector<BlendPoint>& points, SceneObject& owner) {
  if (resolved_ && owner_.get() == &owner && samePoints(points, points_)) return;
  clear();
  points_ = points;
  owner_ = Ref<SceneObject>(owner);
}

void BlendPlayer::clear() {
  points_.clear();
  owner_ = {};
  resolved_ = false;
  channels_.clear();
  bindings_.clear();
  phase_ = 0;
}

// Parts are looked up at the first frame that plays, when the object's model has been built.
void BlendPlayer::resolve(SceneObject& owner) {
  resolved_ = true;
  // Every point gets a list, even one without a clip, so that bindings_ and points_ share their
  // indices.
  bindings_.assign(points_.size(), {});
  for (std::size_t p = 0; p < points_.size(); ++p) {
    if (!points_[p].clip) continue;
    for (const AnimationTrack& track : points_[p].clip->tracks) {
      const std::vector<SceneObject*> parts = anim::findParts(owner, track.part);
      if (parts.empty())
        log::warning("animation " + points_[p].clip->name + ": no part \"" + track.part + "\" below " + owner.path());
      for (SceneObject* part : parts) {
        // A part moved by several clips gets one channel, which is where their values meet to be
        // mixed.
        auto it = std::find_if(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.part.get() == part; });
        std::size_t channel = static_cast<std::size_t>(it - channels_.begin());
        if (it == channels_.end()) {
          const Transform& t = part->transform();
          // The rest pose has to be read here, before the first call of pose moves the part.
          channels_.push_back({Ref<SceneObject>(*part), t.localPosition(), t.localEulerAngles(), t.localScale()});
        }
        // The track pointer stays valid because points_ holds the clip; clear drops both.
        bindings_[p].push_back({channel, &track});
      }
    }
  }
}

BlendPlayer::Mix BlendPlayer::mixAt(const std::vector<BlendPoint>& points, float speed) {
  Mix m;
  if (points.empty()) return m;
  const std::size_t last = points.size() - 1;
  // At or below the first speed the default Mix stands: point 0 on both sides, weight 0, rate 1.
  if (speed <= points.front().at) return m;
  if (speed >= points[last].at) {
    m.a = m.b = last;
    if (points[last].at > 0) m.rate = speed / points[last].at;
    return m;
  }
  std::size_t i = 0;
  while (speed >= points[i + 1].at) ++i;
  m.a = i;
  m.b = i + 1;
  // With points at 0, 1.5 and 4.5, a speed of 3 gives i = 1 and a weight of (3 - 1.5) / 3 = 0.5.
  // The loop has passed every point not above the speed, so the divisor is above zero.
  m.weight = (speed - points[i].at) / (points[i + 1].at - points[i].at);
  return m;
}

void BlendPlayer::advance(float dt, float speed) {
  SceneObject* owner = owner_.get();
  if (!owner || points_.empty()) return;
  if (!resolved_) resolve(*owner);
  const Mix m = mixAt(points_, std::max(0.0f, speed));
  const float lengthA = points_[m.a].clip ? points_[m.a].clip->length : 1.0f;
  const float lengthB = points_[m.b].clip ? points_[m.b].clip->length : 1.0f;
  // Clips of 1.0 s and 0.6 s at weight 0.5 share a cycle of 0.8 s, so a step of 0.04 s moves the
  // phase by 0.05. A point without a clip counts as 1 s long.
  const float cycle = lengthA + (lengthB - lengthA) * m.weight;
  if (dt > 0 && cycle > 0) phase_ = std::fmod(phase_ + dt * m.rate / cycle, 1.0);
  pose(m);
}

void BlendPlayer::pose(const Mix& m) {
  std::vector<Pose>& poses = poses_;
  poses.resize(channels_.size());
  for (std::size_t c = 0; c < channels_.size(); ++c)
    for (int k = 0; k < 3; ++k) {
      const Vec3& rest = k == 0 ? channels_[c].position : k == 1 ? channels_[c].rotation : channels_[c].scale;
      // Both sides begin at rest, so a position, rotation or scale that a clip has no keys for
      // mixes with the rest value.
      poses[c].a[k] = poses[c].b[k] = rest;
    }
  auto sample = [&](std::size_t point, bool second) {
    if (!points_[point].clip) return;
    const float t = static_cast<float>(phase_) * points_[point].clip->length;
    for (const Binding& b : bindings_[point]) {
      Pose& p = poses[b.channel];
      Vec3* out = second ? p.b : p.a;
      if (!b.track->position.empty()) out[0] = anim::sampleKeys(b.track->position, t);
      if (!b.track->rotation.empty()) out[1] = anim::sampleKeys(b.track->rotation, t);
      if (!b.track->scale.empty()) out[2] = anim::sampleKeys(b.track->scale, t);
    }
  };
  sample(m.a, false);
  sample(m.b, true);
  for (std::size_t c = 0; c < channels_.size(); ++c) {
    SceneObject* part = channels_[c].part.get();
    if (!part) continue;
    Transform& t = part->transform();
    const Pose& p = poses[c];
    t.setLocalPosition(mix(p.a[0], p.b[0], m.weight));
    t.setLocalEulerAngles(mix(p.a[1], p.b[1], m.weight));
    t.setLocalScale(mix(p.a[2], p.b[2], m.weight));
  }
}

}  // namespace mf
