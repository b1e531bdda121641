#pragma once
// AudioClip: a mono sound in memory, synthesised from a recipe in data/sounds or read from a WAV
// file. Clips are shared and immutable once made; loadClip caches them by asset path.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mf {

struct AudioClip {
  std::string name;
  int sampleRate = 22050;
  std::vector<float> samples;  // -1..1
  double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

namespace audio {

// "sounds/click.yaml" (a recipe) or "sounds/voice.wav", under the data folder, or "speak:" and a
// text, which is that text as narration (narration.h). Logs the file, line and field and returns
// null when the file is missing or wrong; a failed path is not retried.
inline constexpr std::string_view kSpeakPrefix = "speak:";
ClipPtr loadClip(std::string_view assetPath);
// Forgets every cached clip (tests; a data reload).
void clearClipCache();
// Whether the clip has been made (or is being made) in this process.
bool isClipCached(std::string_view assetPath);

// 16-bit PCM WAV, mono or stereo (mixed down). On failure says why.
bool readWav(const std::string& file, AudioClip& out, std::string& error);
bool writeWav(const std::string& file, const AudioClip& clip);

}  // namespace audio
}  // namespace mf
