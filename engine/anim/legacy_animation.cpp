/*
 * Wraps a ClipPlayer for one clip: play loads and starts it, advance feeds it scaled time, and
 * enabling starts it automatically until a clip has once been loaded.
 */
#include "engine/anim/legacy_animation.h"

#include "engine/core/enabled_list.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace mf {

MF_DESCRIBE(LegacyAnimation) {
  t.field("clip", &LegacyAnimation::clip);
  t.field("playAutomatically", &LegacyAnimation::playAutomatically);
  t.field("speed", &LegacyAnimation::speed);
  t.method("play", &LegacyAnimation::play);
  t.method("stop", &LegacyAnimation::stop);
  t.method("isPlaying", &LegacyAnimation::isPlaying);
}

void LegacyAnimation::onEnable() {
  EnabledList<LegacyAnimation>::add(*this);
  // Playing automatically means from the first time it is enabled; later it resumes where it was.
  if (playAutomatically && !started_) play();
}

void LegacyAnimation::onDisable() { EnabledList<LegacyAnimation>::remove(*this); }

void LegacyAnimation::play() {
  player_.start(clip.empty() ? nullptr : anim::loadClip(clip), object());
  // A clip that failed to load leaves this false, so the next enabling tries again.
  started_ = player_.clip() != nullptr;
}

// started_ stays set, so after a stop only a call of play starts the clip again.
void LegacyAnimation::stop() { player_.clear(); }

bool LegacyAnimation::isPlaying() { return player_.playing(); }

void LegacyAnimation::advance(float dt) { player_.advance(dt * speed, object()); }

}  // namespace mf
