/*
 * Turns an asset path into a shared clip. loadClip times the fetch when frame notes are on, and
 * fetchClip chooses the source: spoken lines go to the narration code, while other paths go
 * through a cache that runs its maker once per path, reading a WAV or synthesising a recipe.
 * readWav and writeWav touch no shared state and can be called on their own.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/audio/detail/once_cache.h"
#include "engine/audio/narration.h"
#include "engine/audio/recipe.h"
#include "engine/core/frame_notes.h"
#include "engine/core/log.h"
#include "engine/platform/data_path.h"

namespace mf::audio {
namespace {

detail::OnceCache<std::string, ClipPtr>& cache() {
  static detail::OnceCache<std::string, ClipPtr> c;
  return c;
}

// WAV numbers are little-endian. The top byte is widened to unsigned first, since 0x80 or more
// shifted by 24 does not fit an int.
std::uint32_t u32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void put32(std::ofstream& f, std::uint32_t v) {
  unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  f.write(reinterpret_cast<const char*>(b), 4);
}
void put16(std::ofstream& f, std::uint16_t v) {
  unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  f.write(reinterpret_cast<const char*>(b), 2);
}

}  // namespace

bool readWav(const std::string& file, AudioClip& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open";
    return false;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  int channels = 0, bits = 0, rate = 0;
  std::size_t pos = 12;
  while (pos + 8 <= data.size()) {
    const std::uint32_t size = u32(&data[pos + 4]);
    const std::size_t body = pos + 8;
    // The loop condition keeps body within the data, so this subtraction cannot wrap, whereas
    // adding a huge size to body could on a 32-bit size_t.
    if (size > data.size() - body) {
      error = "chunk runs past the end of the file";
      return false;
    }
    // 16 bytes reach the end of the last field read, the bit depth at offset 14.
    if (std::memcmp(&data[pos], "fmt ", 4) == 0 && size >= 16) {
      if (u16(&data[body]) != 1) {
        error = "only uncompressed PCM is supported";
        return false;
      }
      channels = u16(&data[body + 2]);
      rate = static_cast<int>(u32(&data[body + 4]));
      bits = u16(&data[body + 14]);
    } else if (std::memcmp(&data[pos], "data", 4) == 0) {
      // A data chunk met before any format chunk fails here, because bits is still 0.
      if (bits != 16 || channels < 1 || channels > 2 || rate <= 0) {
        error = "expected 16-bit mono or stereo PCM before the data chunk";
        return false;
      }
      // Rounds down, dropping a partial frame: 10 bytes of stereo make 2 frames.
      const std::size_t frames = size / (2u * static_cast<unsigned>(channels));
      // Nothing is written to out before this point, so a failed read leaves it unchanged.
      out.sampleRate = rate;
      out.samples.resize(frames);
      for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c)
          sum += static_cast<std::int16_t>(u16(&data[body + (i * channels + c) * 2])) / 32768.0f;
        out.samples[i] = sum / channels;
      }
      return true;
    }
    // Chunks are padded to an even length: a 5-byte body at 20 puts the next header at 26.
    pos = body + size + (size & 1);
  }
  error = "no data chunk";
  return false;
}

bool writeWav(const std::string& file, const AudioClip& clip) {
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  const std::uint32_t bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  f.write("RIFF", 4);
  // 36 is what follows this field in the header: 4 for WAVE, 24 for the format chunk, 8 for the
  // data chunk's own header.
  put32(f, 36 + bytes);
  f.write("WAVEfmt ", 8);
  put32(f, 16);
  put16(f, 1);
  put16(f, 1);
  put32(f, static_cast<std::uint32_t>(clip.sampleRate));
  put32(f, static_cast<std::uint32_t>(clip.sampleRate * 2));
  put16(f, 2);
  put16(f, 16);
  f.write("data", 4);
  put32(f, bytes);
  // Clamping first keeps the rounded value within 16 bits: 2.0 is stored as 32767, -1.0 as -32767.
  for (float s : clip.samples)
    put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
  return static_cast<bool>(f);
}

namespace {
ClipPtr fetchClip(std::string_view assetPath);
}

ClipPtr loadClip(std::string_view assetPath) {
  // A clip made ahead comes from the cache in microseconds; one made (or waited for) on the frame shows.
  const bool noted = frame_notes::recording();
  const auto start = noted ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
  ClipPtr clip = fetchClip(assetPath);
  if (noted) {
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (ms >= 1.0) {
      char buf[32];
      std::snprintf(buf, sizeof buf, " %.1f ms", ms);
      frame_notes::add("clip " + std::string(assetPath.substr(0, 48)) + " made" + buf);
    }
  }
  return clip;
}

namespace {
ClipPtr fetchClip(std::string_view assetPath) {
  if (assetPath.starts_with(kSpeakPrefix)) return speak(std::string(assetPath.substr(kSpeakPrefix.size())));
  // A null result is cached like a clip, so a bad path is warned about once until the cache is
  // cleared.
  return cache().get(assetPath, [assetPath]() -> ClipPtr {
    auto file = platform::dataPath(assetPath);
    if (!file) {
      log::warning("sound clip \"" + std::string(assetPath) + "\": not a path under the data folder");
      return nullptr;
    }
    if (!assetPath.ends_with(".wav")) return synthesiseRecipeFile(*file, std::string(assetPath));
    auto clip = std::make_shared<AudioClip>();
    std::string error;
    if (!readWav(*file, *clip, error)) {
      log::warning(*file + ": " + error);
      return nullptr;
    }
    clip->name = std::string(assetPath);
    return clip;
  });
}
}  // namespace

// Clips already handed out live on through their shared pointers, and spoken lines stay in
// narration's own cache.
void clearClipCache() { cache().clear(); }

bool isClipCached(std::string_view assetPath) {
  if (assetPath.starts_with(kSpeakPrefix)) return isLineCached(std::string(assetPath.substr(kSpeakPrefix.size())));
  return cache().contains(assetPath);
}

}  // namespace mf::audio
