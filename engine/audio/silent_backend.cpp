// The silent backend: no device, but every voice keeps its playback time, advanced by the frame's
// unscaled time, so "is playing" turns false exactly when the clip's length has elapsed.
#include <algorithm>
#include <cmath>
#include "engine/audio/audio_backend.h"
#include "engine/audio/detail/voice_table.h"

namespace mf {
namespace {

class SilentBackend final : public AudioBackend {
public:
  const char* name() const override { return "silent"; }

  VoiceId play(const ClipPtr& clip, const VoiceSettings& s) override {
    if (!clip) return kNoVoice;
    VoiceId id = next_++;
    voices_[id] = {clip->length(), 0.0, s.loop, s.pitch, false};
    return id;
  }
  void stop(VoiceId v) override { voices_.erase(v); }
  bool isPlaying(VoiceId v) const override { return voices_.count(v) != 0; }
  double playbackTime(VoiceId v) const override {
    auto it = voices_.find(v);
    if (it == voices_.end()) return 0.0;
    const Voice& voice = it->second;
    return voice.loop && voice.length > 0 ? std::fmod(voice.time, voice.length) : voice.time;
  }
  void update(VoiceId v, const VoiceSettings& s) override {
    if (auto it = voices_.find(v); it != voices_.end()) {
      it->second.loop = s.loop;
      it->second.pitch = s.pitch;
    }
  }
  void setListener(const Vec3&, const Quat&) override {}
  void setMasterGain(float) override {}
  void advance(double seconds) override {
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (it->second.held) {
        ++it;
        continue;
      }
      it->second.time += seconds * std::clamp(static_cast<double>(it->second.pitch), 0.1, 4.0);
      // Float frame times that add up to the length fall short of it by a rounding error; a
      // microsecond, well under one sample, absorbs that.
      const bool ended = !it->second.loop && it->second.time >= it->second.length - 1e-6;
      it = ended ? voices_.erase(it) : std::next(it);
    }
  }

  void setPaused(bool paused) override {
    for (auto& entry : voices_) entry.second.held = paused;
  }

private:
  struct Voice {
    double length;
    double time;
    bool loop;
    float pitch;
    bool held;  // paused: its time stands still
  };
  audio::detail::VoiceTable<Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSilentBackend() { return std::make_unique<SilentBackend>(); }

}  // namespace mf
