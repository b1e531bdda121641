#include "engine/audio/recipe.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio/narration.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

namespace mf::audio {
namespace {

struct BadRecipe {
  std::string message;
};

[[noreturn]] void fail(const YAML::Node& at, const std::string& what) {
  throw BadRecipe{"line " + std::to_string(at.Mark().line + 1) + ": " + what};
}

float number(const YAML::Node& n, const std::string& key, float lo, float hi) {
  float v = 0;
  try {
    v = n.as<float>();
  } catch (const YAML::Exception&) {
    fail(n, "\"" + key + "\": expected a number");
  }
  if (!std::isfinite(v) || v < lo || v > hi)
    fail(n, "\"" + key + "\": " + std::to_string(v) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
  return v;
}

void onlyKeys(const YAML::Node& map, const std::set<std::string>& allowed, const std::string& where) {
  if (!map.IsMap()) fail(map, where + ": expected a mapping");
  for (const auto& kv : map) {
    auto key = kv.first.as<std::string>();
    if (!allowed.count(key)) fail(kv.first, where + ": unknown key \"" + key + "\"");
  }
}

RecipeLayer parseLayer(const YAML::Node& n) {
  onlyKeys(n, {"wave", "freq", "step", "to", "volume", "start", "attack", "decay", "sustain", "release", "lowpass"},
           "layer");
  RecipeLayer l;
  if (auto w = n["wave"]) {
    const auto name = w.as<std::string>();
    static const std::pair<const char*, Wave> waves[] = {
        {"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};
    auto it = std::find_if(std::begin(waves), std::end(waves), [&](const auto& p) { return name == p.first; });
    if (it == std::end(waves)) fail(w, "\"wave\": expected sine, square, saw, triangle or noise, found \"" + name + "\"");
    l.wave = it->second;
  }
  if (auto f = n["freq"]) {
    if (f.IsSequence()) {
      for (const auto& e : f) l.notes.push_back(number(e, "freq", 0, 20000));
      if (l.notes.empty()) fail(f, "\"freq\": the note list is empty");
    } else {
      l.notes.push_back(number(f, "freq", 0, 20000));
    }
  } else if (l.wave != Wave::Noise) {
    fail(n, "layer: \"freq\" is required for a tone");
  } else {
    l.notes.push_back(0);
  }
  if (auto s = n["step"]) l.step = number(s, "step", 0.001f, 60);
  if (l.notes.size() > 1 && l.step <= 0) fail(n, "layer: a list of notes needs \"step\"");
  if (auto v = n["to"]) l.to = number(v, "to", 1, 20000);
  if (auto v = n["volume"]) l.volume = number(v, "volume", 0, 1);
  if (auto v = n["start"]) l.start = number(v, "start", 0, 600);
  if (auto v = n["attack"]) l.attack = number(v, "attack", 0, 600);
  if (auto v = n["decay"]) l.decay = number(v, "decay", 0, 600);
  if (auto v = n["sustain"]) l.sustain = number(v, "sustain", 0, 1);
  if (auto v = n["release"]) l.release = number(v, "release", 0, 600);
  if (auto v = n["lowpass"]) l.lowpass = number(v, "lowpass", 1, 20000);
  return l;
}

// Envelope of a note `t` seconds in, of `span` seconds.
float envelope(const RecipeLayer& l, float t, float span) {
  float e = l.sustain;
  if (t < l.attack) {
    e = t / l.attack;
  } else if (t < l.attack + l.decay) {
    e = 1.0f + (l.sustain - 1.0f) * (t - l.attack) / l.decay;
  }
  const float left = span - t;
  if (l.release > 0 && left < l.release) e *= std::max(0.0f, left / l.release);
  return e;
}

void render(const RecipeLayer& l, int rate, std::vector<float>& out, std::uint32_t& noise) {
  const std::size_t first = static_cast<std::size_t>(std::lround(l.start * rate));
  if (first >= out.size()) return;
  const std::size_t count = out.size() - first;
  const float layerSpan = static_cast<float>(count) / rate;
  double phase = 0;
  float filtered = 0;
  const float alpha = l.lowpass > 0 ? 1.0f - std::exp(-2.0f * kPi * l.lowpass / rate) : 1.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / rate;
    std::size_t note = 0;
    float noteT = t, noteSpan = layerSpan;
    if (l.notes.size() > 1) {
      note = static_cast<std::size_t>(t / l.step) % l.notes.size();
      noteT = std::fmod(t, l.step);
      noteSpan = l.step;
    }
    float freq = l.notes[note];
    if (l.to > 0 && freq > 0) freq *= std::pow(l.to / freq, t / layerSpan);
    phase += freq / rate;
    phase -= std::floor(phase);
    const float p = static_cast<float>(phase);
    float s = 0;
    switch (l.wave) {
      case Wave::Sine: s = std::sin(2.0f * kPi * p); break;
      case Wave::Square: s = p < 0.5f ? 1.0f : -1.0f; break;
      case Wave::Saw: s = 2.0f * p - 1.0f; break;
      case Wave::Triangle: s = 4.0f * std::fabs(p - 0.5f) - 1.0f; break;
      case Wave::Noise:
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        s = static_cast<float>(noise) / 2147483648.0f - 1.0f;
        break;
    }
    if (freq <= 0 && (l.wave != Wave::Noise || l.notes.size() > 1)) s = 0;  // a rest
    filtered += alpha * (s - filtered);
    out[first + i] += filtered * l.volume * envelope(l, noteT, noteSpan);
  }
}

Recipe read(const YAML::Node& root) {
  if (!root.IsMap()) throw BadRecipe{"line 1: expected a mapping of recipe keys"};
  onlyKeys(root, {"length", "rate", "layers", "speak", "voice"}, "recipe");
  Recipe r;
  if (auto s = root["speak"]) {
    if (root["layers"]) fail(s, "\"speak\" and \"layers\" cannot be combined");
    if (!s.IsScalar()) fail(s, "\"speak\": expected text");
    r.speak = s.as<std::string>();
    if (auto v = root["voice"]) {
      if (!v.IsScalar()) fail(v, "\"voice\": expected text");
      r.voice = v.as<std::string>();
    }
    return r;
  }
  if (auto v = root["rate"]) r.rate = static_cast<int>(number(v, "rate", 8000, 48000));
  if (!root["length"]) throw BadRecipe{"line 1: \"length\" is required"};
  r.length = number(root["length"], "length", 0.001f, 600);
  auto layers = root["layers"];
  if (!layers || !layers.IsSequence() || layers.size() == 0) fail(root, "\"layers\": expected a list of layers");
  for (const auto& n : layers) r.layers.push_back(parseLayer(n));
  return r;
}

}  // namespace

std::optional<Recipe> parseRecipe(const std::string& text, std::string& error) {
  try {
    return read(YAML::Load(text));
  } catch (const BadRecipe& e) {
    error = e.message;
  } catch (const YAML::Exception& e) {
    error = "line " + std::to_string(e.mark.line + 1) + ": " + e.msg;
  }
  return std::nullopt;
}

ClipPtr synthesise(const Recipe& recipe, const std::string& name) {
  if (!recipe.speak.empty()) return speak(recipe.speak, recipe.voice);
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = recipe.rate;
  clip->samples.assign(static_cast<std::size_t>(std::lround(recipe.length * clip->sampleRate)), 0.0f);
  std::uint32_t noise = 0x9e3779b9u;
  for (const RecipeLayer& l : recipe.layers) render(l, clip->sampleRate, clip->samples, noise);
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
  if (!clip) log::warning(file + ", " + error);
  return clip;
}

}  // namespace mf::audio
