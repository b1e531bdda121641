#pragma once
// Sound recipes: a small YAML description of a synthesised sound.
//
//   length: 0.06            # seconds (not needed for `speak`)
//   rate: 22050             # optional
//   layers:                 # mixed together
//     - wave: square        # sine, square, saw, triangle, noise
//       freq: 1200          # Hz; a list with `step` plays notes in turn, 0 a rest
//       to: 600             # optional: sweep the frequency (exponentially) to this by the end
//       volume: 0.5
//       start: 0            # optional delay of the layer, seconds
//       attack: 0.002       # envelope, per layer or per note: rise, fall to sustain, release
//       decay: 0.05
//       sustain: 0
//       release: 0
//       lowpass: 800        # optional one-pole low-pass cut-off, Hz
//   speak: "Mission one."   # instead of layers: narration, spoken by the speech synthesiser
//
// Every key is checked; an error names the file, the line and the key.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace mf::audio {

// Null (with a log line) when the file is missing or wrong.
ClipPtr synthesiseRecipeFile(const std::string& file, const std::string& name);
// The same from text; `origin` names it in messages. On failure says why in `error`.
ClipPtr synthesiseRecipeText(const std::string& text, const std::string& origin, std::string& error);

}  // namespace mf::audio
