/*
 * Turns the YAML text of a sound recipe into a clip. parseRecipe() builds the document tree, and
 * read() checks it into a Recipe, throwing BadRecipe at the first mistake; the exception is turned
 * into an error string before it leaves parseRecipe(). synthesise() either passes a spoken line to
 * the narration code or has render() add each layer in turn to one buffer. The layers share that
 * buffer and the state of the noise generator, so their order affects the noise. render() relies
 * on what parsing ensures, above all that a layer has at least one note.
 */
#include "engine/audio/recipe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "engine/audio/narration.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/reflect/codec.h"
#include "engine/scene/yaml_doc.h"

namespace mf::audio {
namespace {

using scene::DocNode;

struct BadRecipe {
  std::string message;
};

[[noreturn]] void failAt(int line, const std::string& what) {
  throw BadRecipe{"line " + std::to_string(line) + ": " + what};
}
[[noreturn]] void fail(const DocNode& at, const std::string& what) { failAt(at.line, what); }

// Both limits are allowed values. The isfinite test is needed because NaN compares false with
// either limit and would slip through.
float number(const DocNode& n, const std::string& key, float lo, float hi) {
  float v = 0;
  if (!n.isScalar() || !reflect::parseFloat(n.text, v)) fail(n, "\"" + key + "\": expected a number");
  if (!std::isfinite(v) || v < lo || v > hi)
    fail(n, "\"" + key + "\": " + std::to_string(v) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
  return v;
}

// Refusing unknown keys turns a misspelt one into an error at its own line, where it would
// otherwise leave a default silently in place.
void onlyKeys(const DocNode& map, const std::set<std::string>& allowed, const std::string& where) {
  if (!map.isMap()) fail(map, where + ": expected a mapping");
  for (std::size_t i = 0; i < map.keys.size(); ++i)
    if (!allowed.count(map.keys[i])) failAt(map.keyLines[i], where + ": unknown key \"" + map.keys[i] + "\"");
}

// A melody longer than this is a mistake, and each note costs a loop over the samples.
constexpr std::size_t kMaxNotes = 4096;

RecipeLayer parseLayer(const DocNode& n) {
  onlyKeys(n, {"wave", "freq", "step", "to", "volume", "start", "attack", "decay", "sustain", "release", "lowpass"},
           "layer");
  RecipeLayer l;
  if (const DocNode* w = n.find("wave")) {
    static const std::pair<const char*, Wave> waves[] = {
        {"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};
    auto it = std::find_if(std::begin(waves), std::end(waves), [&](const auto& p) { return w->isScalar() && w->text == p.first; });
    if (it == std::end(waves)) fail(*w, "\"wave\": expected sine, square, saw, triangle or noise, found " + w->describe());
    l.wave = it->second;
  }
  if (const DocNode* f = n.find("freq")) {
    if (f->isSequence()) {
      if (f->items.size() > kMaxNotes) fail(*f, "\"freq\": expected at most " + std::to_string(kMaxNotes) + " notes");
      for (const DocNode& e : f->items) l.notes.push_back(number(e, "freq", 0, 20000));
      // render() takes the first note without looking, so an empty list must not get past here.
      if (l.notes.empty()) fail(*f, "\"freq\": the note list is empty");
    } else {
      l.notes.push_back(number(*f, "freq", 0, 20000));
    }
  } else if (l.wave != Wave::Noise) {
    fail(n, "layer: \"freq\" is required for a tone");
  } else {
    // Noise needs no pitch, but the note list still has to hold one entry.
    l.notes.push_back(0);
  }
  if (const DocNode* v = n.find("step")) l.step = number(*v, "step", 0.001f, 60);
  // A given step is at least 0.001, so a value of 0 here means the key was absent.
  if (l.notes.size() > 1 && l.step <= 0) fail(n, "layer: a list of notes needs \"step\"");
  // Keys that are absent keep the defaults of RecipeLayer. "to" and "lowpass" start at 1 because 0
  // in those fields means unused.
  const std::pair<const char*, std::tuple<float*, float, float>> ranges[] = {
      {"to", {&l.to, 1, 20000}},          {"volume", {&l.volume, 0, 1}},    {"start", {&l.start, 0, 600}},
      {"attack", {&l.attack, 0, 600}},    {"decay", {&l.decay, 0, 600}},    {"sustain", {&l.sustain, 0, 1}},
      {"release", {&l.release, 0, 600}},  {"lowpass", {&l.lowpass, 1, 20000}},
  };
  for (const auto& [key, range] : ranges)
    if (const DocNode* v = n.find(key)) *std::get<0>(range) = number(*v, key, std::get<1>(range), std::get<2>(range));
  return l;
}

// Envelope of a note `t` seconds in, of `span` seconds.
float envelope(const RecipeLayer& l, float t, float span) {
  // A zero attack or decay makes its branch unreachable, so neither division can be by zero. With
  // attack 0.1, decay 0.2 and sustain 0.4, the level at 0.2 s is 1 - 0.6 * 0.1 / 0.2 = 0.7.
  float e = l.sustain;
  if (t < l.attack) {
    e = t / l.attack;
  } else if (t < l.attack + l.decay) {
    e = 1.0f + (l.sustain - 1.0f) * (t - l.attack) / l.decay;
  }
  const float left = span - t;
  // The release scales whatever level the note has reached, so a note too short for its attack
  // still fades to nothing at its end.
  if (l.release > 0 && left < l.release) e *= std::max(0.0f, left / l.release);
  return e;
}

// sin(2 pi p) for p in [0, 1), from a table with linear interpolation: within 3e-7 of std::sin and
// several times faster, which counts because every clip of a scene is made while it loads.
float sineTurn(float p) {
  constexpr int kSize = 4096;
  static const std::array<float, kSize + 1> table = [] {
    // The extra entry at the end gives the last interval a right-hand neighbour to interpolate
    // towards.
    std::array<float, kSize + 1> t{};
    for (int i = 0; i <= kSize; ++i) t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / kSize));
    return t;
  }();
  const float x = p * kSize;
  // A phase just below 1 can round to 1.0 as a float, giving x = 4096; the limit then uses
  // interval 4095 with f = 1, which is still inside the table.
  const int i = std::min(static_cast<int>(x), kSize - 1);
  const float f = x - static_cast<float>(i);
  const float a = table[static_cast<std::size_t>(i)];
  return a + (table[static_cast<std::size_t>(i) + 1] - a) * f;
}

// One layer mixed into `out`, a note at a time: within a note the pitch, the wave and the envelope
// follow from the sample's time with no division, so a long loop is quick to make.
void render(const RecipeLayer& l, int rate, std::vector<float>& out, std::uint32_t& noise) {
  const std::size_t first = static_cast<std::size_t>(std::lround(l.start * rate));
  // A layer that starts at or after the end of the clip adds nothing; this also keeps layerSpan
  // above zero for the divisions below.
  if (first >= out.size()) return;
  const std::size_t count = out.size() - first;
  const float layerSpan = static_cast<float>(count) / rate;
  const double secondsPerSample = 1.0 / rate;
  const bool sequence = l.notes.size() > 1;
  double phase = 0;
  float filtered = 0;
  // Share of the gap to the input that the filter closes per sample: about 0.2 for 800 Hz at a
  // rate of 22050. At 1 the input passes unchanged.
  const float alpha = l.lowpass > 0 ? 1.0f - std::exp(-2.0f * kPi * l.lowpass / rate) : 1.0f;
  float* mix = out.data() + first;
  for (std::size_t note = 0, i = 0; i < count; ++note) {
    // The note's samples: those whose time falls in [note * step, (note + 1) * step).
    std::size_t end = count;
    double noteStart = 0;
    if (sequence) {
      noteStart = static_cast<double>(note) * l.step;
      // With a step of 0.125 at 22050 the boundary is 2756.25, so the first note has samples 0 to
      // 2756 and the next begins at 2757. The tiny subtraction absorbs rounding just above a whole
      // number.
      end = std::min(count, static_cast<std::size_t>(std::ceil((static_cast<double>(note) + 1) * l.step * rate - 1e-9)));
      // Gives each note at least one sample, so the outer loop moves on however small the step is.
      if (end <= i) end = i + 1;
    }
    const float noteSpan = sequence ? l.step : layerSpan;
    // The list starts over when it runs out, until the layer ends.
    const float base = l.notes[sequence ? note % l.notes.size() : 0];
    // A frequency of 0 is silence for a tone and within a sequence, but a single noise layer with
    // no frequency must still sound.
    const bool rest = base <= 0 && (l.wave != Wave::Noise || sequence);
    // A sweep glides from the note to `to` over the whole layer: a constant ratio per sample.
    double freq = base, glide = 1;
    if (l.to > 0 && base > 0) {
      const double ratio = static_cast<double>(l.to) / base;
      // Computed afresh at each note, from its place in the layer, so rounding in the repeated
      // multiplication does not build up across notes. Sweeping from 1200 to 600 Hz passes about
      // 849 Hz halfway.
      freq = base * std::pow(ratio, static_cast<double>(i) * secondsPerSample / layerSpan);
      glide = std::pow(ratio, secondsPerSample / layerSpan);
    }
    for (; i < end; ++i) {
      // Phase carries over from one note to the next, so a change of pitch does not make the wave
      // jump.
      phase += freq * secondsPerSample;
      // Subtracting 1 would not be enough: 20000 Hz at a rate of 8000 is 2.5 turns per sample, so
      // 0.25 becomes 2.75 and then 0.75.
      if (phase >= 1.0) phase -= std::floor(phase);
      freq *= glide;
      const float p = static_cast<float>(phase);
      float s = 0;
      if (!rest) switch (l.wave) {
          case Wave::Sine: s = sineTurn(p); break;
          case Wave::Square: s = p < 0.5f ? 1.0f : -1.0f; break;
          case Wave::Saw: s = 2.0f * p - 1.0f; break;
          case Wave::Triangle: s = 4.0f * std::fabs(p - 0.5f) - 1.0f; break;
          case Wave::Noise:
            // A xorshift step, which never reaches zero from a nonzero state. The division maps
            // the 32-bit value onto -1 to 1.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            s = static_cast<float>(noise) / 2147483648.0f - 1.0f;
            break;
        }
      // Runs during rests too, so the filter's tail dies away instead of being cut off.
      filtered += alpha * (s - filtered);
      const float noteT = static_cast<float>(static_cast<double>(i) * secondsPerSample - noteStart);
      mix[i] += filtered * l.volume * envelope(l, noteT, noteSpan);
    }
  }
}

// A mix of more layers than this is a mistake, and each layer is a pass over every sample.
constexpr std::size_t kMaxLayers = 64;

Recipe read(const DocNode& root) {
  if (!root.isMap()) throw BadRecipe{"line 1: expected a mapping of recipe keys"};
  onlyKeys(root, {"length", "rate", "layers", "speak", "voice"}, "recipe");
  Recipe r;
  // A spoken recipe returns early: "length" and "rate" are accepted as keys but their values are
  // not looked at.
  if (const DocNode* s = root.find("speak")) {
    if (root.find("layers")) fail(*s, "\"speak\" and \"layers\" cannot be combined");
    if (!s->isScalar()) fail(*s, "\"speak\": expected text");
    r.speak = s->text;
    if (const DocNode* v = root.find("voice")) {
      if (!v->isScalar()) fail(*v, "\"voice\": expected text");
      r.voice = v->text;
    }
    return r;
  }
  if (const DocNode* v = root.find("rate")) r.rate = static_cast<int>(number(*v, "rate", 8000, 48000));
  const DocNode* length = root.find("length");
  if (!length) throw BadRecipe{"line 1: \"length\" is required"};
  r.length = number(*length, "length", 0.001f, 600);
  const DocNode* layers = root.find("layers");
  if (!layers || !layers->isSequence() || layers->items.empty()) fail(root, "\"layers\": expected a list of layers");
  if (layers->items.size() > kMaxLayers) fail(*layers, "\"layers\": expected at most " + std::to_string(kMaxLayers) + " layers");
  for (const DocNode& n : layers->items) r.layers.push_back(parseLayer(n));
  return r;
}

}  // namespace

std::optional<Recipe> parseRecipe(const std::string& text, std::string& error) {
  DocNode root;
  scene::DocError docError;
  if (!scene::parseYaml(text, root, docError)) {
    // The line is raised to at least 1, so the message names a real line even if the parser gives
    // none.
    error = "line " + std::to_string(std::max(docError.line, 1)) + ": " + docError.message;
    return std::nullopt;
  }
  try {
    return read(root);
  } catch (const BadRecipe& e) {
    error = e.message;
  }
  return std::nullopt;
}

ClipPtr synthesise(const Recipe& recipe, const std::string& name) {
  if (!recipe.speak.empty()) return speak(recipe.speak, recipe.voice);
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = recipe.rate;
  clip->samples.assign(static_cast<std::size_t>(std::lround(recipe.length * clip->sampleRate)), 0.0f);
  // The fixed start value makes the same recipe produce the same noise each time.
  std::uint32_t noise = 0x9e3779b9u;
  for (const RecipeLayer& l : recipe.layers) render(l, clip->sampleRate, clip->samples, noise);
  // Limited once, after the whole mix: two layers peaking at 0.8 together reach 1.6 and are cut to
  // 1. Limiting each layer earlier would change the sum.
  for (float& s : clip->samples) s = std::clamp(s, -1.0f, 1.0f);
  return clip;
}

ClipPtr synthesiseRecipeText(const std::string& text, const std::string& origin, std::string& error) {
  auto recipe = parseRecipe(text, error);
  return recipe ? synthesise(*recipe, origin) : nullptr;
}

ClipPtr synthesiseRecipeFile(const std::string& file, const std::string& name) {
  std::ifstream in(file);
  if (!in) {
    log::warning(file + ": cannot open the sound recipe");
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  ClipPtr clip = synthesiseRecipeText(text.str(), name, error);
  // The error already starts with "line N:", so joining it to the file name gives the full place
  // of the mistake.
  if (!clip) log::warning(file + ", " + error);
  return clip;
}

}  // namespace mf::audio
