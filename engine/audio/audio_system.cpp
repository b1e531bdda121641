/*
 * Ties emitters and fixed points to backend voices. Starting a sound records a voice; input
 * advances the backend and drops voices that have ended, and endOfFrame sends the rest fresh
 * settings. Those are worked out from the emitter's current fields, so a changed volume is heard
 * without restarting the sound. The volume levels are global and are read when needed.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace mf {
namespace {
float gMasterVolume = 1.0f;
bool gMuted = false;
// The Fixed slot is never written, so it stays at 1.
float gChannelVolume[] = {1.0f, 1.0f, 1.0f};  // by AudioChannel
float masterGain() { return gMuted ? 0.0f : gMasterVolume; }
}  // namespace

namespace audio {
void setMasterVolume(float v) { gMasterVolume = std::clamp(v, 0.0f, 1.0f); }
float masterVolume() { return gMasterVolume; }
void setMuted(bool m) { gMuted = m; }
bool muted() { return gMuted; }
void setChannelVolume(AudioChannel channel, float v) {
  // clamp would let a NaN through, so any non-finite value becomes full volume.
  if (channel != AudioChannel::Fixed) gChannelVolume[static_cast<int>(channel)] = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}
float channelVolume(AudioChannel channel) { return gChannelVolume[static_cast<int>(channel)]; }

AudioSystem& install(World& world) {
  (void)AudioSource::staticType();  // registered by name for scene files
  // A second call keeps the first system, so no second device is opened.
  if (auto* existing = AudioSystem::of(world)) return *existing;
  std::unique_ptr<AudioBackend> backend;
  if (!world.headless()) {
    backend = makeOpenAlBackend();
    if (!backend) log::warning("no sound device; playing silent");
  }
  if (!backend) backend = makeSilentBackend();
  return static_cast<AudioSystem&>(world.addSystem(std::make_unique<AudioSystem>(std::move(backend))));
}
}  // namespace audio

AudioSystem* AudioSystem::of(World& world) { return world.findSystem<AudioSystem>(); }

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  // Sets the level now, since the next push comes only at the end of a frame.
  backend_->setMasterGain(masterGain());
}

VoiceSettings AudioSystem::settingsOf(const Voice& v) const {
  VoiceSettings s;
  if (AudioSource* o = v.owner.get()) {
    // Volume 0.5, scale 0.5 and a channel at 0.8 give a gain of 0.2.
    s.gain = o->volume * v.scale * audio::channelVolume(o->channel);
    // A one-shot ends even when its emitter loops.
    s.loop = v.main && o->loop;
    s.spatial = o->spatial;
    s.position = o->transform().position();
    s.minDistance = o->minDistance;
    s.maxDistance = o->maxDistance;
    s.pitch = o->pitch;
  } else {
    s.gain = v.scale * audio::channelVolume(AudioChannel::Sound);
    s.spatial = true;
    s.position = v.point;
  }
  return s;
}

VoiceId AudioSystem::playOn(AudioSource& owner, const ClipPtr& clip, float volumeScale, bool main) {
  Voice v{kNoVoice, Ref<AudioSource>(owner), main, volumeScale, {}};
  v.id = backend_->play(clip, settingsOf(v));
  // A voice that did not start leaves no entry.
  if (v.id != kNoVoice) voices_.push_back(v);
  return v.id;
}

VoiceId AudioSystem::playAt(const ClipPtr& clip, const Vec3& point, float volume) {
  Voice v{kNoVoice, {}, false, volume, point};
  v.id = backend_->play(clip, settingsOf(v));
  if (v.id != kNoVoice) voices_.push_back(v);
  return v.id;
}

VoiceSettings AudioSystem::settings(VoiceId id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return settingsOf(v);
  return {};
}

bool AudioSystem::anyPlaying(const AudioSource& owner) const {
  // An entry can outlast its sound until the next input, so the backend is asked too.
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
    return v.owner.get() == &owner && backend_->isPlaying(v.id);
  });
}

void AudioSystem::stopAll(const AudioSource& owner) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.owner.get() != &owner) return false;
    backend_->stop(v.id);
    return true;
  });
}

void AudioSystem::stopMain(const AudioSource& owner) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.owner.get() != &owner || !v.main) return false;
    backend_->stop(v.id);
    return true;
  });
}

void AudioSystem::input(World& world) {
  // Advances first, so a clip that ends within this frame's time is dropped in the same call.
  backend_->advance(world.time().unscaledDeltaTime);
  std::erase_if(voices_, [&](const Voice& v) { return !backend_->isPlaying(v.id); });
}

void AudioSystem::endOfFrame(World& world) {
  backend_->setMasterGain(masterGain());
  if (const Transform* ear = listener ? listener(world.scene()) : nullptr)
    backend_->setListener(ear->position(), ear->rotation());
  // An empty owner marks a voice at a point, which stays; a set owner that no longer resolves has
  // been destroyed.
  std::erase_if(voices_, [&](const Voice& v) {
    // An emitter destroyed mid-sound takes its sound with it.
    if (!v.owner.isEmpty() && !v.owner) {
      backend_->stop(v.id);
      return true;
    }
    backend_->update(v.id, settingsOf(v));
    return false;
  });
}

void AudioSystem::sceneUnloading(Scene&) {
  // Voices at a point have no emitter to stop them, so they are stopped here with the rest.
  for (const Voice& v : voices_) backend_->stop(v.id);
  voices_.clear();
}

}  // namespace mf
