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
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace mf::audio {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct RecipeLayer {
  Wave wave = Wave::Sine;
  std::vector<float> notes;  // one frequency, or a sequence
  float step = 0;            // seconds per note when there are several
  float to = 0;              // sweep target, 0 for none
  float volume = 0.5f;
  float start = 0;
  float attack = 0.005f, decay = 0.05f, sustain = 1.0f, release = 0.05f;
  float lowpass = 0;
};

// A recipe as read, before any sound is made: layers to synthesise, or a line to speak.
struct Recipe {
  float length = 0;
  int rate = 22050;
  std::vector<RecipeLayer> layers;
  std::string speak;  // not empty: narration instead of layers
  std::string voice = "en";
};

// The one reader of the format, for the game and the data check. On failure `error` is
// "line N: what is wrong".
std::optional<Recipe> parseRecipe(const std::string& text, std::string& error);
ClipPtr synthesise(const Recipe& recipe, const std::string& name);

// Null (with a log line) when the file is missing or wrong.
ClipPtr synthesiseRecipeFile(const std::string& file, const std::string& name);
// The same from text; `origin` names it in messages. On failure says why in `error`.
ClipPtr synthesiseRecipeText(const std::string& text, const std::string& origin, std::string& error);

}  // namespace mf::audio
