// OpenAL Soft output. One source per voice, one buffer per clip (kept while the backend lives).
// OpenAL's frame is right-handed with -Z forward; ours has +Z forward, so z is negated on the way.
#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/detail/voice_table.h"
#include "engine/core/log.h"

namespace mf {
namespace {

// Each voice has its own source, while plays of the same clip share a buffer. An id leaves voices_
// through stop() or once advance() finds its source stopped; after that, calls given the id do
// nothing or report it as not playing. The AL calls act on the current context, so the one passed
// in must already be current.
class OpenAlBackend final : public AudioBackend {
public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
  ~OpenAlBackend() override {
    // Sources go before buffers because OpenAL refuses to delete a buffer still attached to a
    // source. Both need the context, so it is destroyed after them, and the device closes last.
    for (auto& [id, source] : voices_) alDeleteSources(1, &source);
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  const char* name() const override { return "openal"; }

  VoiceId play(const ClipPtr& clip, const VoiceSettings& s) override {
    if (!clip || clip->samples.empty()) return kNoVoice;
    ALuint buffer = bufferFor(clip);
    if (!buffer) return kNoVoice;
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
      log::warning("openal: out of sources; a sound was dropped");
      return kNoVoice;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    apply(source, s);
    alSourcePlay(source);
    // The id comes from a counter and not from the source name, since OpenAL may give a deleted
    // source's name to a new one.
    VoiceId id = next_++;
    voices_[id] = source;
    return id;
  }

  void stop(VoiceId v) override {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    voices_.erase(it);
  }

  bool isPlaying(VoiceId v) const override {
    auto it = voices_.find(v);
    if (it == voices_.end()) return false;
    ALint state = 0;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    // A paused source counts as playing, so setPaused(true) does not look like the end of a sound
    // to a caller waiting for it.
    return state == AL_PLAYING || state == AL_INITIAL || state == AL_PAUSED;
  }

  double playbackTime(VoiceId v) const override {
    auto it = voices_.find(v);
    if (it == voices_.end()) return 0.0;
    ALfloat offset = 0;
    alGetSourcef(it->second, AL_SEC_OFFSET, &offset);
    // This is a position in the clip, not time elapsed: it starts over with each loop, and at
    // pitch 2 it gains two seconds per second.
    return offset;
  }

  void update(VoiceId v, const VoiceSettings& s) override {
    if (auto it = voices_.find(v); it != voices_.end()) apply(it->second, s);
  }

  void setListener(const Vec3& p, const Quat& r) override {
    const Vec3 f = r * Vec3::forward(), u = r * Vec3::up();
    const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    alListenerfv(AL_ORIENTATION, orientation);
  }

  void setMasterGain(float gain) override { alListenerf(AL_GAIN, std::max(0.0f, gain)); }

  void advance(double) override {
    // Finished one-shots give their sources back.
    for (auto it = voices_.begin(); it != voices_.end();) {
      ALint state = 0;
      alGetSourcei(it->second, AL_SOURCE_STATE, &state);
      if (state == AL_STOPPED) {
        alDeleteSources(1, &it->second);
        it = voices_.erase(it);
      } else {
        ++it;
      }
    }
  }

  void setPaused(bool paused) override {
    if (paused) {
      for (auto& entry : voices_) {
        ALint state = 0;
        alGetSourcei(entry.second, AL_SOURCE_STATE, &state);
        // Taking just the sources that are playing keeps a second setPaused(true) from listing a
        // source twice.
        if (state == AL_PLAYING) {
          alSourcePause(entry.second);
          held_.push_back(entry.second);
        }
      }
    } else {
      // A held source stopped meanwhile has been deleted; only the ones still paused go on.
      for (ALuint source : held_) {
        ALint state = 0;
        if (alIsSource(source)) alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) alSourcePlay(source);
      }
      held_.clear();
    }
  }

private:
  struct Buffer {
    ClipPtr clip;  // keeps the key alive so its address is not reused
    ALuint buffer = 0;
  };

  ALuint bufferFor(const ClipPtr& clip) {
    // The key is the clip's address, so samples are converted and uploaded at the first play;
    // later changes to the same clip object are not heard.
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.buffer;
    std::vector<std::int16_t> pcm(clip->samples.size());
    std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(), [](float s) {
      // Clamping first keeps loud samples from overflowing 16 bits: 0.5 becomes 16384, 1.0 and 1.7
      // both become 32767.
      return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip->sampleRate);
    // One check covers both calls above. A failed clip is not stored, so its next play tries
    // again.
    if (alGetError() != AL_NO_ERROR) {
      log::warning("openal: cannot load " + clip->name);
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
  }

  // Shared by play() and update(). A voice may change between spatial and not, so both branches
  // set the relative flag and the position.
  static void apply(ALuint source, const VoiceSettings& s) {
    alSourcef(source, AL_GAIN, std::max(0.0f, s.gain));
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_PITCH, std::clamp(s.pitch, 0.1f, 4.0f));
    if (s.spatial) {
      alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
      alSource3f(source, AL_POSITION, s.position.x, s.position.y, -s.position.z);
      alSourcef(source, AL_REFERENCE_DISTANCE, std::max(0.1f, s.minDistance));
      alSourcef(source, AL_MAX_DISTANCE, s.maxDistance);
    } else {
      // Heard as is: at the listener, whatever it does.
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(source, AL_POSITION, 0, 0, 0);
    }
  }

  ALCdevice* device_;
  ALCcontext* context_;
  audio::detail::VoiceTable<ALuint> voices_;
  std::vector<ALuint> held_;  // the sources setPaused(true) paused
  std::map<const AudioClip*, Buffer> buffers_;
  VoiceId next_ = 1;
};

}  // namespace

namespace {
// While alive, what the sound libraries print straight to stderr (the device layer's complaints
// about cards that are not there) goes nowhere. A player whose machine has no sound gets the one
// line the audio system writes instead; --verbose lets everything through.
class QuietStderr {
public:
  QuietStderr() {
    if (log::echo()) return;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // Text already buffered must reach the real stderr before the descriptor is redirected.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ < 0 || sink < 0 || dup2(sink, STDERR_FILENO) < 0) restore();
    // Descriptor 2 keeps its own reference to /dev/null, so the extra one can be closed.
    if (sink >= 0) close(sink);
  }
  ~QuietStderr() { restore(); }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

private:
  void restore() {
    if (saved_ < 0) return;
    // Flushed while the descriptor still leads to /dev/null, or the buffered noise would appear
    // after the switch back. Resetting saved_ makes a second call do nothing.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  int saved_ = -1;
};
}  // namespace

std::unique_ptr<AudioBackend> makeOpenAlBackend() {
  QuietStderr quiet;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  // Gain falls as minDistance over distance and stops falling at maxDistance: with a minDistance
  // of 2, a source 8 away plays at a quarter of its gain.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return std::make_unique<OpenAlBackend>(device, context);
}

}  // namespace mf
