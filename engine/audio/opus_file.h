#pragma once
// Ogg Opus files: the narration recorded ahead of time and packed with the data where no speech
// synthesiser can run (the browser). Opus keeps a spoken line at about 2 kB a second, a tenth of
// 16-bit PCM at the synthesiser's rate.
#include <string>

#include "engine/audio/audio_clip.h"

namespace mf::audio {

// The rate clips are decoded at: Opus decodes to any of its rates exactly, and speech coded at
// narration bitrates carries nothing above 12 kHz.
inline constexpr int kOpusDecodeRate = 24000;

// A mono or stereo (mixed down) Ogg Opus file, trimmed as its header and last page say. On failure
// says why in `error`, naming the page or packet.
bool readOpus(const std::string& file, AudioClip& out, std::string& error);

}  // namespace mf::audio
