#pragma once
// AudioSystem: owns the sound output and every voice. Each frame it advances the voices by the
// unscaled frame time (sound plays on through a pause), then, at the end of the frame, puts the
// listener where `listener` says and moves each emitter's voices to where the emitter is.
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace mf {

class AudioSource;
class Scene;
class Transform;
enum class AudioChannel;

class AudioSystem final : public System {
public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  static AudioSystem* of(World& world);

  AudioBackend& backend() { return *backend_; }

  // A voice of an emitter (main: the one play() starts, which follows the emitter's loop flag).
  VoiceId playOn(AudioSource& owner, const ClipPtr& clip, float volumeScale, bool main);
  // A voice at a fixed world point, owned by nobody.
  VoiceId playAt(const ClipPtr& clip, const Vec3& point, float volume);
  bool isPlaying(VoiceId voice) const { return backend_->isPlaying(voice); }
  bool anyPlaying(const AudioSource& owner) const;
  void stopAll(const AudioSource& owner);
  void stopMain(const AudioSource& owner);
  std::size_t voiceCount() const { return voices_.size(); }
  // What a voice is given now (gain after the channel's volume, position, pitch); default
  // settings for a voice that is gone.
  VoiceSettings settings(VoiceId voice) const;

  // Where the listener stands this frame; null: where it stood. The app points it at the
  // listening camera, which sound does not need to know about.
  std::function<const Transform*(Scene& scene)> listener;

  // Holds every sound playing now (a lost window focus in a mission) and lets it go on.
  void setPaused(bool paused) { backend_->setPaused(paused); }

  void input(World& world) override;
  void endOfFrame(World& world) override;
  void sceneUnloading(Scene& scene) override;

private:
  struct Voice {
    VoiceId id;
    Ref<AudioSource> owner;  // empty for a voice at a point
    bool main;
    float scale;             // volume scale, or the volume of a voice at a point
    Vec3 point;
  };
  VoiceSettings settingsOf(const Voice& v) const;

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
};

namespace audio {

// The whole game's sound level, 0..1, and a mute switch; the settings screen drives these.
void setMasterVolume(float volume);
float masterVolume();
void setMuted(bool muted);
bool muted();
// The player's two volumes, 0..1: "sound" for the Sound channel, "music" for the Music channel.
void setChannelVolume(AudioChannel channel, float volume);
float channelVolume(AudioChannel channel);

// Adds the audio system: the silent backend when headless or when no device opens.
AudioSystem& install(World& world);

}  // namespace audio
}  // namespace mf

