// Loading animation clips and controllers from YAML, with every key checked.
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/anim/animation_clip.h"
#include "engine/anim/controller.h"
#include "engine/core/log.h"
#include "engine/platform/data_path.h"

namespace mf {
namespace {

struct Bad {
  std::string message;
};

[[noreturn]] void fail(const YAML::Node& at, const std::string& what) {
  throw Bad{"line " + std::to_string(at.Mark().line + 1) + ": " + what};
}

void onlyKeys(const YAML::Node& map, const std::set<std::string>& allowed, const std::string& where) {
  if (!map.IsMap()) fail(map, where + ": expected a mapping");
  for (const auto& kv : map) {
    auto key = kv.first.as<std::string>();
    if (!allowed.count(key)) fail(kv.first, where + ": unknown key \"" + key + "\"");
  }
}

float number(const YAML::Node& n, const std::string& what) {
  float v = 0;
  try {
    v = n.as<float>();
  } catch (const YAML::Exception&) {
    fail(n, what + ": expected a number");
  }
  if (!std::isfinite(v)) fail(n, what + ": expected a finite number");
  return v;
}

std::string text(const YAML::Node& n, const std::string& what) {
  if (!n.IsScalar()) fail(n, what + ": expected text");
  return n.as<std::string>();
}

std::vector<AnimationKey> keys(const YAML::Node& n, const std::string& what) {
  if (!n.IsSequence()) fail(n, what + ": expected a list of [time, x, y, z]");
  std::vector<AnimationKey> out;
  for (const auto& k : n) {
    if (!k.IsSequence() || k.size() != 4) fail(k, what + ": expected [time, x, y, z]");
    AnimationKey key{number(k[0], what), {number(k[1], what), number(k[2], what), number(k[3], what)}};
    if (!out.empty() && key.time < out.back().time) fail(k, what + ": key times must not go backwards");
    out.push_back(key);
  }
  return out;
}

AnimationClipPtr buildClip(const YAML::Node& root, const std::string& name) {
  if (!root.IsMap()) throw Bad{"line 1: expected a mapping of clip keys"};
  onlyKeys(root, {"length", "loop", "tracks", "events"}, "clip");
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  if (auto l = root["length"]) {
    clip->length = number(l, "length");
    if (clip->length <= 0) fail(l, "length: must be above 0");
  }
  if (auto l = root["loop"]) clip->loop = l.as<bool>();
  if (auto tracks = root["tracks"]) {
    if (!tracks.IsSequence()) fail(tracks, "tracks: expected a list");
    for (const auto& t : tracks) {
      onlyKeys(t, {"part", "position", "rotation", "scale"}, "track");
      AnimationTrack track;
      if (t["part"]) track.part = text(t["part"], "part");
      if (t["position"]) track.position = keys(t["position"], "position");
      if (t["rotation"]) track.rotation = keys(t["rotation"], "rotation");
      if (t["scale"]) track.scale = keys(t["scale"], "scale");
      clip->tracks.push_back(std::move(track));
    }
  }
  if (auto events = root["events"]) {
    if (!events.IsSequence()) fail(events, "events: expected a list");
    for (const auto& e : events) {
      onlyKeys(e, {"time", "function", "arg"}, "event");
      if (!e["time"] || !e["function"]) fail(e, "event: needs \"time\" and \"function\"");
      AnimationEvent ev{number(e["time"], "time"), text(e["function"], "function"),
                        e["arg"] ? text(e["arg"], "arg") : std::string()};
      if (ev.time < 0 || ev.time > clip->length) fail(e["time"], "time: outside the clip's length");
      clip->events.push_back(std::move(ev));
    }
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  return clip;
}

ControllerPtr buildController(const YAML::Node& root, const std::string& name, const anim::ClipSource& clip) {
  if (!root.IsMap()) throw Bad{"line 1: expected a mapping of controller keys"};
  onlyKeys(root, {"default", "states"}, "controller");
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  auto states = root["states"];
  if (!states || !states.IsSequence() || states.size() == 0) fail(root, "states: expected a list of states");
  for (const auto& s : states) {
    onlyKeys(s, {"name", "clip", "speed", "next"}, "state");
    if (!s["name"] || !s["clip"]) fail(s, "state: needs \"name\" and \"clip\"");
    AnimatorState st;
    st.name = text(s["name"], "name");
    if (c->find(st.name) >= 0) fail(s["name"], "state \"" + st.name + "\" is named twice");
    const std::string clipPath = text(s["clip"], "clip");
    st.clip = clip ? clip(clipPath) : anim::loadClip(clipPath);
    if (!st.clip) fail(s["clip"], "clip \"" + clipPath + "\" did not load");
    if (s["speed"]) st.speed = number(s["speed"], "speed");
    if (s["next"]) st.next = text(s["next"], "next");
    c->states.push_back(std::move(st));
  }
  for (const auto& st : c->states)
    if (!st.next.empty() && c->find(st.next) < 0) throw Bad{"state \"" + st.name + "\": next state \"" + st.next + "\" does not exist"};
  if (auto d = root["default"]) {
    c->defaultState = c->find(text(d, "default"));
    if (c->defaultState < 0) fail(d, "default: no such state");
  }
  return c;
}

template <typename Ptr, typename Build>
Ptr parse(const std::string& source, const std::string& name, std::string& error, Build build) {
  try {
    return build(YAML::Load(source), name);
  } catch (const Bad& e) {
    error = e.message;
  } catch (const YAML::Exception& e) {
    error = "line " + std::to_string(e.mark.line + 1) + ": " + e.msg;
  }
  return nullptr;
}

template <typename Ptr>
std::map<std::string, Ptr, std::less<>>& cacheOf() {
  static std::map<std::string, Ptr, std::less<>> c;
  return c;
}

template <typename Ptr, typename Build>
Ptr load(std::string_view assetPath, const char* kind, Build build) {
  auto& cache = cacheOf<Ptr>();
  if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
  Ptr result;
  auto file = platform::dataPath(assetPath);
  if (!file) {
    log::warning(std::string(kind) + " \"" + std::string(assetPath) + "\": not a path under the data folder");
  } else if (std::ifstream in(*file); !in) {
    log::warning(*file + ": cannot open the " + kind);
  } else {
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    result = parse<Ptr>(ss.str(), std::string(assetPath), error, build);
    if (!result) log::warning(*file + ", " + error);
  }
  cache.emplace(std::string(assetPath), result);
  return result;
}

}  // namespace

int AnimatorController::find(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

namespace anim {

AnimationClipPtr parseClip(const std::string& source, const std::string& name, std::string& error) {
  return parse<AnimationClipPtr>(source, name, error, buildClip);
}
ControllerPtr parseController(const std::string& source, const std::string& name, std::string& error,
                              const ClipSource& clip) {
  return parse<ControllerPtr>(source, name, error,
                              [&](const YAML::Node& root, const std::string& n) { return buildController(root, n, clip); });
}
AnimationClipPtr loadClip(std::string_view assetPath) {
  return load<AnimationClipPtr>(assetPath, "animation clip", buildClip);
}
ControllerPtr loadController(std::string_view assetPath) {
  return load<ControllerPtr>(assetPath, "animator controller",
                             [](const YAML::Node& root, const std::string& n) { return buildController(root, n, {}); });
}
void clearCache() {
  cacheOf<AnimationClipPtr>().clear();
  cacheOf<ControllerPtr>().clear();
}

Vec3 sampleKeys(const std::vector<AnimationKey>& keys, float time) {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
  const AnimationKey& b = *it;
  const AnimationKey& a = *(it - 1);
  const float span = b.time - a.time;
  const float k = span > 0 ? (time - a.time) / span : 1.0f;
  return a.value + (b.value - a.value) * k;
}

}  // namespace anim
}  // namespace mf
