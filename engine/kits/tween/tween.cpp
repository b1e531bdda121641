/*
 * Parses a key-value table into a running tween and advances all running tweens of a scene in the
 * animation step. Move and rotate share one path: start() checks the table, records the start and
 * target values and appends an entry to the scene's TweenList, and TweenSystem adds frame time to
 * each entry, writes the eased value through apply() and erases the finished ones. An object has
 * at most one entry, because start() removes the old one before adding the new.
 */
#include "engine/kits/tween/tween.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/kits/tween/ease.h"

namespace mf {
namespace {

enum class Kind { Move, Rotate };

struct Running {
  Ref<SceneObject> object;
  Kind kind;
  bool local;
  tween::Ease ease;
  float duration;
  float elapsed = 0;
  // Marks the axes named in the table; the others are left out of the interpolation.
  bool axis[3] = {false, false, false};
  Vec3 from, to;  // position, or Euler degrees
};

struct TweenList final : SceneService {
  explicit TweenList(Scene&) {}
  std::vector<Running> running;
};

std::string lowered(std::string_view s) {
  std::string out;
  for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Whole numbers are accepted too, so a table may say 23 as well as 23.0f. A bool or a string gives
// no value, and the caller reports it.
std::optional<float> number(const Value& v) {
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  return std::nullopt;
}

Vec3 current(SceneObject& o, Kind kind, bool local) {
  Transform& t = o.transform();
  if (kind == Kind::Move) return local ? t.localPosition() : t.position();
  return local ? t.localEulerAngles() : t.eulerAngles();
}

void apply(Running& r, float progress) {
  SceneObject& o = *r.object;
  Transform& t = o.transform();
  const float k = tween::evaluate(r.ease, progress);
  // Read afresh on each call, so an axis the table did not name keeps whatever value it has now,
  // even if other code changed it during the tween.
  Vec3 v = current(o, r.kind, r.local);
  float* out[3] = {&v.x, &v.y, &v.z};
  const float from[3] = {r.from.x, r.from.y, r.from.z};
  const float to[3] = {r.to.x, r.to.y, r.to.z};
  // Unclamped on purpose: the elastic curve overshoots past the target before it settles.
  for (int i = 0; i < 3; ++i)
    if (r.axis[i]) *out[i] = progress >= 1.0f ? to[i] : from[i] + (to[i] - from[i]) * k;
  if (r.kind == Kind::Move) {
    r.local ? t.setLocalPosition(v) : t.setPosition(v);
  } else {
    r.local ? t.setLocalEulerAngles(v) : t.setEulerAngles(v);
  }
}

// The whole table is checked before anything is touched, so a bad key or value leaves the object
// and a tween already running on it as they were.
bool start(SceneObject& object, const Tween::Table& table, Kind kind) {
  Running r{.object = Ref<SceneObject>(object), .kind = kind, .local = false, .ease = tween::Ease::Linear,
            .duration = 1.0f, .elapsed = 0, .axis = {false, false, false}, .from = {}, .to = {}};
  float target[3] = {0, 0, 0};
  const std::string what = kind == Kind::Move ? "moveTo" : "rotateTo";
  for (const auto& [rawKey, value] : table) {
    const std::string key = lowered(rawKey);
    // Named captures: clang before 16 cannot capture structured bindings (the fuzz build uses it).
    auto bad = [&, &value = value, &rawKey = rawKey] {
      log::warning("tween " + what + " on " + object.path() + ": bad value " + valueToText(value) + " for \"" + rawKey + "\"");
      return false;
    };
    if (key == "x" || key == "y" || key == "z") {
      auto n = number(value);
      if (!n) return bad();
      // 'x', 'y' and 'z' follow one another in the character set, so "y" gives index 1.
      int i = key[0] - 'x';
      r.axis[i] = true;
      target[i] = *n;
    } else if (key == "time") {
      auto n = number(value);
      // Zero is allowed and means at once; infinity and NaN would give a tween that never ends.
      if (!n || !std::isfinite(*n) || *n < 0) return bad();
      r.duration = *n;
    } else if (key == "islocal") {
      auto* b = std::get_if<bool>(&value);
      if (!b) return bad();
      r.local = *b;
    } else if (key == "easetype") {
      auto* s = std::get_if<std::string>(&value);
      auto ease = s ? tween::easeFromName(*s) : std::nullopt;
      if (!ease) return bad();
      r.ease = *ease;
    } else {
      log::warning("tween " + what + " on " + object.path() + ": unknown key \"" + rawKey + "\"");
      return false;
    }
  }
  // Read only after the loop, because "islocal" may come after the axes in the table and decides
  // which space the start value is in.
  r.from = current(object, kind, r.local);
  r.to = {target[0], target[1], target[2]};
  if (kind == Kind::Rotate) {
    // Turn the short way round, as a door swinging from 350 to 10 degrees should.
    float* to[3] = {&r.to.x, &r.to.y, &r.to.z};
    const float from[3] = {r.from.x, r.from.y, r.from.z};
    for (int i = 0; i < 3; ++i) {
      if (!r.axis[i]) continue;
      // The remainder lies within -180..180. From 350 to 10 the difference is -340, which becomes
      // 20, so the target is stored as 370 and the angle rises through 360.
      float d = std::remainder(*to[i] - from[i], 360.0f);
      *to[i] = from[i] + d;
    }
  }
  auto& list = object.scene().service<TweenList>().running;
  Tween::stop(object);
  // Handled here, without a list entry, which also keeps the division by duration in animate()
  // away from zero.
  if (r.duration <= 0.0f) {
    apply(r, 1.0f);
    return true;
  }
  list.push_back(r);
  return true;
}

class TweenSystem final : public System {
public:
  void animate(World& world, float dt) override {
    auto* list = world.scene().findService<TweenList>();
    if (!list) return;
    // Index loop over a size taken first: a tween started by a callback joins the next frame.
    auto& v = list->running;
    for (std::size_t i = 0; i < v.size(); ++i) {
      Running& r = v[i];
      SceneObject* o = r.object.get();
      // Elapsed time does not grow while the object is inactive, so the tween goes on from the
      // same point afterwards.
      if (!o || !o->activeInHierarchy()) continue;
      r.elapsed += dt;
      // Frame times rarely add up to the duration exactly; a hair short counts as done.
      if (r.elapsed >= r.duration * (1.0f - 1e-5f)) r.elapsed = r.duration;
      // At a progress of 1 apply() writes the target itself, so no rounding from the easing is
      // left in the final value.
      apply(r, std::min(1.0f, r.elapsed / r.duration));
    }
    // Erasing after the loop keeps the indexes above valid. Entries whose object is gone are
    // dropped here as well.
    std::erase_if(v, [](const Running& r) { return !r.object || r.elapsed >= r.duration; });
  }
};

}  // namespace

bool Tween::moveTo(SceneObject& object, const Table& table) { return start(object, table, Kind::Move); }
bool Tween::rotateTo(SceneObject& object, const Table& table) { return start(object, table, Kind::Rotate); }

bool Tween::isRunning(const SceneObject& object) {
  auto* list = object.scene().findService<TweenList>();
  if (!list) return false;
  // The elapsed test makes a tween that has reached its end count as over even before its entry is
  // erased.
  return std::any_of(list->running.begin(), list->running.end(),
                     [&](const Running& r) { return r.object.get() == &object && r.elapsed < r.duration; });
}

void Tween::stop(SceneObject& object) {
  if (auto* list = object.scene().findService<TweenList>())
    std::erase_if(list->running, [&](const Running& r) { return r.object.get() == &object; });
}

void tween::install(World& world) {
  // The check makes a second install harmless; two systems would advance each tween twice per
  // frame.
  if (!world.findSystem<TweenSystem>()) world.addSystem(std::make_unique<TweenSystem>());
}

}  // namespace mf
