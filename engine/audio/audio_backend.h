#pragma once
// AudioBackend: the one list of functions a sound output implements. OpenAL Soft plays through a
// device; the silent backend keeps each voice's playback time so tests see exact clip ends.
// Positions are in the game's frame (Y up, +Z forward); a backend converts to its own.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace mf {

using VoiceId = std::uint32_t;  // 0: no voice
inline constexpr VoiceId kNoVoice = 0;

struct VoiceSettings {
  float gain = 1.0f;
  bool loop = false;
  bool spatial = false;   // positioned in the world; otherwise heard as is
  Vec3 position;
  float minDistance = 4.0f;   // full gain up to here, then inverse-distance falloff
  float maxDistance = 500.0f;
  float pitch = 1.0f;         // playback speed
};

class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Starts a voice; kNoVoice when it cannot.
  virtual VoiceId play(const ClipPtr& clip, const VoiceSettings& settings) = 0;
  virtual void stop(VoiceId voice) = 0;
  // True from play until the clip's end (never ends while looping) or stop.
  virtual bool isPlaying(VoiceId voice) const = 0;
  // Seconds into the clip (wrapped while looping); 0 for a voice that is not playing.
  virtual double playbackTime(VoiceId voice) const = 0;
  // Applies gain and position to a playing voice.
  virtual void update(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual void setListener(const Vec3& position, const Quat& rotation) = 0;
  virtual void setMasterGain(float gain) = 0;
  // Once per frame with the frame's unscaled time: sound runs on while the game is paused.
  virtual void advance(double seconds) = 0;
  // Holds (true) every voice playing now where it is, and lets them go on (false). Voices started
  // while held play: the pause menu's own clicks are heard.
  virtual void setPaused(bool paused) = 0;
};

std::unique_ptr<AudioBackend> makeSilentBackend();
// Null when no device opens.
std::unique_ptr<AudioBackend> makeOpenAlBackend();

}  // namespace mf
