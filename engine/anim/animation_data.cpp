// Loading animation clips and controllers from YAML, with every key checked. The files are read
// through the same document tree as scenes, with its limits on size, nesting and anchors.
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
#include "engine/reflect/codec.h"
#include "engine/scene/yaml_doc.h"

namespace mf {
namespace {

using scene::DocNode;

// Carries a finished error message out of the nested builders; parse catches it and turns it into
// a null result with error text.
struct Bad {
  std::string message;
};

[[noreturn]] void failAt(int line, const std::string& what) { throw Bad{"line " + std::to_string(line) + ": " + what}; }
[[noreturn]] void fail(const DocNode& at, const std::string& what) { failAt(at.line, what); }

// Rejecting unknown keys means a misspelt optional key is reported at its own line instead of
// silently leaving the default in force.
void onlyKeys(const DocNode& map, const std::set<std::string>& allowed, const std::string& where) {
  if (!map.isMap()) fail(map, where + ": expected a mapping");
  for (std::size_t i = 0; i < map.keys.size(); ++i)
    if (!allowed.count(map.keys[i])) failAt(map.keyLines[i], where + ": unknown key \"" + map.keys[i] + "\"");
}

float number(const DocNode& n, const std::string& what) {
  float v = 0;
  if (!n.isScalar() || !reflect::parseFloat(n.text, v)) fail(n, what + ": expected a number");
  // A NaN would slip through the later order and range tests, because every comparison with it is
  // false, so it has to be stopped here.
  if (!std::isfinite(v)) fail(n, what + ": expected a finite number");
  return v;
}

std::string text(const DocNode& n, const std::string& what) {
  if (!n.isScalar()) fail(n, what + ": expected text");
  return n.text;
}

std::vector<AnimationKey> keys(const DocNode& n, const std::string& what) {
  if (!n.isSequence()) fail(n, what + ": expected a list of [time, x, y, z]");
  std::vector<AnimationKey> out;
  for (const DocNode& k : n.items) {
    if (!k.isSequence() || k.items.size() != 4) fail(k, what + ": expected [time, x, y, z]");
    AnimationKey key{number(k.items[0], what), {number(k.items[1], what), number(k.items[2], what), number(k.items[3], what)}};
    // Equal times are allowed and make a jump: with two keys at 0.5, sampleKeys blends toward the
    // first before 0.5 and starts from the second at 0.5.
    if (!out.empty() && key.time < out.back().time) fail(k, what + ": key times must not go backwards");
    out.push_back(key);
  }
  return out;
}

// Builds a clip from the document tree, throwing Bad at the first error. Absent keys keep the
// defaults of AnimationClip: length 1, no looping, no tracks and no events.
AnimationClipPtr buildClip(const DocNode& root, const std::string& name) {
  if (!root.isMap()) throw Bad{"line 1: expected a mapping of clip keys"};
  onlyKeys(root, {"length", "loop", "tracks", "events"}, "clip");
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  if (const DocNode* l = root.find("length")) {
    clip->length = number(*l, "length");
    if (clip->length <= 0) fail(*l, "length: must be above 0");
  }
  if (const DocNode* l = root.find("loop"))
    if (!l->isScalar() || !reflect::parseBool(l->text, clip->loop)) fail(*l, "loop: expected true or false");
  if (const DocNode* tracks = root.find("tracks")) {
    if (!tracks->isSequence()) fail(*tracks, "tracks: expected a list");
    for (const DocNode& t : tracks->items) {
      onlyKeys(t, {"part", "position", "rotation", "scale"}, "track");
      AnimationTrack track;
      if (const DocNode* v = t.find("part")) track.part = text(*v, "part");
      if (const DocNode* v = t.find("position")) track.position = keys(*v, "position");
      if (const DocNode* v = t.find("rotation")) track.rotation = keys(*v, "rotation");
      if (const DocNode* v = t.find("scale")) track.scale = keys(*v, "scale");
      clip->tracks.push_back(std::move(track));
    }
  }
  if (const DocNode* events = root.find("events")) {
    if (!events->isSequence()) fail(*events, "events: expected a list");
    for (const DocNode& e : events->items) {
      onlyKeys(e, {"time", "function", "arg"}, "event");
      const DocNode* time = e.find("time");
      const DocNode* function = e.find("function");
      if (!time || !function) fail(e, "event: needs \"time\" and \"function\"");
      const DocNode* arg = e.find("arg");
      AnimationEvent ev{number(*time, "time"), text(*function, "function"), arg ? text(*arg, "arg") : std::string()};
      // The length was read above wherever it stands in the file, so this tests against the final
      // value. Both ends are allowed: in a clip of length 1, events at 0 and at 1 pass.
      if (ev.time < 0 || ev.time > clip->length) fail(*time, "time: outside the clip's length");
      clip->events.push_back(std::move(ev));
    }
    // Events may be written in any order; the stable sort keeps those with equal times in file
    // order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  return clip;
}

// Builds the states in file order, then resolves the names that refer to states. A state's index
// in the list is its identity for the default and airborne states, so the order must not change
// after those lookups.
ControllerPtr buildController(const DocNode& root, const std::string& name, const anim::ClipSource& clip) {
  if (!root.isMap()) throw Bad{"line 1: expected a mapping of controller keys"};
  onlyKeys(root, {"default", "airborne", "states"}, "controller");
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  const DocNode* states = root.find("states");
  if (!states || !states->isSequence() || states->items.empty()) fail(root, "states: expected a list of states");
  for (const DocNode& s : states->items) {
    onlyKeys(s, {"name", "clip", "blend", "speed", "next"}, "state");
    const DocNode* stateName = s.find("name");
    const DocNode* clipNode = s.find("clip");
    const DocNode* blendNode = s.find("blend");
    // The two negations are equal when both keys are present or both are missing, so exactly one
    // of clip and blend gets through.
    if (!stateName || !clipNode == !blendNode) fail(s, "state: needs \"name\" and either \"clip\" or \"blend\"");
    AnimatorState st;
    st.name = text(*stateName, "name");
    // Only earlier states are in the list at this point, so a hit means a duplicate. Unique names
    // keep each later lookup unambiguous.
    if (c->find(st.name) >= 0) fail(*stateName, "state \"" + st.name + "\" is named twice");
    auto load = [&](const DocNode& at) {
      const std::string clipPath = text(at, "clip");
      // An empty clip source falls back to the cached file loader; a caller that supplies one
      // decides itself where clips come from.
      AnimationClipPtr loaded = clip ? clip(clipPath) : anim::loadClip(clipPath);
      if (!loaded) fail(at, "clip \"" + clipPath + "\" did not load");
      return loaded;
    };
    if (clipNode) st.clip = load(*clipNode);
    if (blendNode) {
      if (!blendNode->isSequence() || blendNode->items.empty()) fail(*blendNode, "blend: expected a list of {clip, at}");
      for (const DocNode& b : blendNode->items) {
        onlyKeys(b, {"clip", "at"}, "blend");
        const DocNode* bClip = b.find("clip");
        const DocNode* bAt = b.find("at");
        if (!bClip || !bAt) fail(b, "blend: needs \"clip\" and \"at\"");
        BlendPoint point{load(*bClip), number(*bAt, "at")};
        // Strictly rising positions leave no two blend points at the same speed: 0, 2, 5 passes,
        // while 0, 2, 2 is refused.
        if (!st.blend.empty() && point.at <= st.blend.back().at) fail(*bAt, "at: speeds must rise from one clip to the next");
        st.blend.push_back(std::move(point));
      }
    }
    if (const DocNode* v = s.find("speed")) st.speed = number(*v, "speed");
    if (const DocNode* v = s.find("next")) st.next = text(*v, "next");
    c->states.push_back(std::move(st));
  }
  // Checked only once all states are read, so a state may name one further down the list. The
  // document node is out of reach by now, hence the state's name in the message instead of a line.
  for (const auto& st : c->states)
    if (!st.next.empty() && c->find(st.next) < 0) throw Bad{"state \"" + st.name + "\": next state \"" + st.next + "\" does not exist"};
  if (const DocNode* d = root.find("default")) {
    c->defaultState = c->find(text(*d, "default"));
    if (c->defaultState < 0) fail(*d, "default: no such state");
  }
  if (const DocNode* a = root.find("airborne")) {
    c->airborneState = c->find(text(*a, "airborne"));
    if (c->airborneState < 0) fail(*a, "airborne: no such state");
  }
  return c;
}

// Runs both stages, YAML text to tree and tree to object, and reports a failure of either as null
// plus a message in error. On success error is left untouched.
template <typename Ptr, typename Build>
Ptr parse(const std::string& source, const std::string& name, std::string& error, Build build) {
  scene::DocNode root;
  scene::DocError docError;
  if (!scene::parseYaml(source, root, docError)) {
    error = "line " + std::to_string(std::max(docError.line, 1)) + ": " + docError.message;
    return nullptr;
  }
  try {
    return build(root, name);
  } catch (const Bad& e) {
    error = e.message;
  }
  return nullptr;
}

// One map for each pointer type, so clips and controllers with the same path do not collide. The
// transparent comparator lets a string_view be looked up without building a string.
template <typename Ptr>
std::map<std::string, Ptr, std::less<>>& cacheOf() {
  static std::map<std::string, Ptr, std::less<>> c;
  return c;
}

// Returns the cached result for a path, or reads, parses and caches it. Building a controller
// calls back into this function for its clips, which go into the other map.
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
  // Failures are stored as null too, so a bad path is logged once and not tried again until
  // clearCache.
  cache.emplace(std::string(assetPath), result);
  return result;
}

}  // namespace

// A linear search giving the state's index, or -1 when no state has the name.
int AnimatorController::find(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

namespace anim {

AnimationClipPtr parseClip(const std::string& source, const std::string& name, std::string& error) {
  return parse<AnimationClipPtr>(source, name, error, buildClip);
}
// The clip source is captured by reference, which holds because parse runs the builder before it
// returns.
ControllerPtr parseController(const std::string& source, const std::string& name, std::string& error,
                              const ClipSource& clip) {
  return parse<ControllerPtr>(source, name, error,
                              [&](const DocNode& root, const std::string& n) { return buildController(root, n, clip); });
}
AnimationClipPtr loadClip(std::string_view assetPath) {
  return load<AnimationClipPtr>(assetPath, "animation clip", buildClip);
}
ControllerPtr loadController(std::string_view assetPath) {
  return load<ControllerPtr>(assetPath, "animator controller",
                             [](const DocNode& root, const std::string& n) { return buildController(root, n, {}); });
}
// Objects already handed out stay alive through their shared pointers; only later loads read the
// files again, including those that failed before.
void clearCache() {
  cacheOf<AnimationClipPtr>().clear();
  cacheOf<ControllerPtr>().clear();
}

Vec3 sampleKeys(const std::vector<AnimationKey>& keys, float time) {
  if (keys.empty()) return {};
  // These two early returns also guarantee that the search below finds a key after the first, so
  // both neighbours exist.
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than time; the one before it is at or before time. With 0 at time 0
  // and 360 at time 1, time 0.25 gives k = 0.25 and a value of 90.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
  const AnimationKey& b = *it;
  const AnimationKey& a = *(it - 1);
  const float span = b.time - a.time;
  const float k = span > 0 ? (time - a.time) / span : 1.0f;
  return a.value + (b.value - a.value) * k;
}

}  // namespace anim
}  // namespace mf
