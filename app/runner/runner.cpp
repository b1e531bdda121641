#include "app/runner/runner.h"

#include "app/runner/drive_to.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/vehicle/vehicle_controller.h"
#include "engine/kits/vehicle/vehicle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/text.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace mf::app {
namespace {

// The first component of a type in the scene, in hierarchy order, active or not.
Component* firstOfType(Scene& scene, const TypeInfo& type) {
  Component* found = nullptr;
  auto walk = [&](auto& self, SceneObject& o) -> void {
    if (found || o.isDestroyed()) return;
    if ((found = o.getComponent(type))) return;
    for (Transform* c : o.transform().children()) self(self, c->object());
  };
  for (SceneObject* root : scene.roots()) walk(walk, *root);
  return found;
}

struct Member {
  Component* component = nullptr;
  std::string name;
};

Member findMember(Scene& scene, const std::string& word, std::string& why) {
  std::size_t dot = word.find('.');
  const TypeInfo* type = reflect::findType(word.substr(0, dot));
  Component* c = type ? firstOfType(scene, *type) : nullptr;
  if (!c) why = "found no " + word.substr(0, dot) + " in the scene";
  return {c, word.substr(dot + 1)};
}

// Values compare as numbers when both read as the same count of numbers, otherwise as text.
bool sameValue(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::vector<std::string> wa, wb;
  tokenize(a, wa);
  tokenize(b, wb);
  auto numbers = [](const std::string& s, std::vector<float>& out) {
    std::string t = s;
    for (char& ch : t)
      if (ch == ',' || ch == '[' || ch == ']') ch = ' ';
    std::vector<std::string> words;
    tokenize(t, words);
    for (auto& w : words) {
      float f;
      if (!reflect::parseFloat(w, f)) return false;
      out.push_back(f);
    }
    return !out.empty();
  };
  std::vector<float> na, nb;
  if (!numbers(a, na) || !numbers(b, nb) || na.size() != nb.size()) return false;
  for (std::size_t i = 0; i < na.size(); ++i)
    if (std::fabs(na[i] - nb[i]) > 1e-4f * std::max(1.0f, std::fabs(nb[i]))) return false;
  return true;
}

std::string quote(const std::string& s) { return "\"" + s + "\""; }

std::string describe(const Condition& c) {
  std::string out = c.kind;
  for (const auto& a : c.args) out += " " + (a.find(' ') != std::string::npos || a.empty() ? quote(a) : a);
  return out;
}

}  // namespace

Runner::Runner(World& world, RunnerOptions options, RunnerHooks hooks)
    : world_(world), options_(options), hooks_(std::move(hooks)) {}

void Runner::step() {
  auto t0 = std::chrono::steady_clock::now();
  world_.frame(options_.dt);
  auto t1 = std::chrono::steady_clock::now();
  frameTimes_.push_back(std::chrono::duration<double>(t1 - t0).count());
}

bool Runner::holds(const Condition& c, std::string& found) {
  Scene& scene = world_.scene();
  const std::string& a = c.args[0];
  if (c.kind == "active" || c.kind == "inactive") {
    SceneObject* o = nullptr;
    if (a.front() == '/') {
      o = scene.findByPath(a);
      if (!o) return found = "no object at " + a, false;
    } else {
      Member m = findMember(scene, a, found);
      if (!m.component) return false;
      const FieldInfo* f = m.component->type().findField(m.name);
      if (f->codec->kind() != FieldKind::ObjectRef) return found = a + " is not an object reference", false;
      Handle h = f->codec->getHandle(f->address(*m.component));
      o = static_cast<SceneObject*>(detail::HandleTable::resolve(h));
      if (!o) return found = a + " empty", false;
    }
    bool active = o->activeInHierarchy();
    found = o->path() + (active ? " active" : " inactive");
    return active == (c.kind == "active");
  }
  if (c.kind == "text") {
    SceneObject* o = scene.findByPath(a);
    auto* t = o ? o->getComponent<ui::Text>() : nullptr;
    if (!t) return found = "no text label at " + a, false;
    found = quote(t->text);
    return t->text == c.args[1];
  }
  if (c.kind == "field") {
    Member m = findMember(scene, a, found);
    if (!m.component) return false;
    std::string value, error;
    reflect::getField(*m.component, m.name, value, error);
    found = quote(value);
    return sameValue(value, c.args[1]);
  }
  if (c.kind == "pref") {
    if (!hooks_.prefGet) return found = "no preference store", false;
    auto v = hooks_.prefGet(a);
    if (!v) return found = "no key " + a, false;
    found = *v;
    return sameValue(*v, c.args[1]);
  }
  if (c.kind == "scene") {
    found = hooks_.sceneName ? hooks_.sceneName() : scene.name();
    return found == a;
  }
  if (c.kind == "timescale") {
    found = reflect::formatFloat(world_.time().timeScale);
    return sameValue(found, a);
  }
  if (c.kind == "log") {
    found = "no such line";
    if (!recorder_) return false;
    const auto& lines = recorder_->lines();
    return std::find(lines.begin(), lines.end(), a) != lines.end();
  }
  if (c.kind == "event") {
    std::vector<std::string> events = hooks_.eventsSent ? hooks_.eventsSent() : std::vector<std::string>{};
    found = events.empty() ? "no events" : "events " + [&] {
      std::string s;
      for (auto& e : events) s += (s.empty() ? "" : ", ") + e;
      return s;
    }();
    return std::find(events.begin(), events.end(), a) != events.end();
  }
  found = "an unknown condition";
  return false;
}

bool Runner::execute(const Command& c, std::string& failure) {
  Scene& scene = world_.scene();
  const std::string& v = c.verb;
  if (v == "click" || v == "press" || v == "release") {
    SceneObject* o = scene.findByPath(c.args[0]);
    auto* s = o ? o->getComponent<ui::Selectable>() : nullptr;
    ui::UiSystem* ui = ui::UiSystem::of(world_);
    if (!s) return failure = "expected a button at " + c.args[0] + ", found none", false;
    if (!ui) return failure = "expected a UI, found none", false;
    if (!s->isActiveAndEnabled()) return failure = "expected " + c.args[0] + " to be active, found it inactive", false;
    if (!s->interactable) return failure = "expected " + c.args[0] + " to be interactable, found it is not", false;
    if (v != "release") ui->press(*s, 0);
    if (v != "press") ui->release(*s, 0, true);
    step();
    return true;
  }
  if (v == "key") {
    ui::UiSystem* ui = ui::UiSystem::of(world_);
    if (!ui) return failure = "expected a UI, found none", false;
    ui->inputState().push({c.args[1] == "down" ? ui::InputEventType::KeyDown : ui::InputEventType::KeyUp, c.args[0], 0, {}});
    step();
    return true;
  }
  if (v == "axis") {
    ui::UiSystem* ui = ui::UiSystem::of(world_);
    if (!ui) return failure = "expected a UI, found none", false;
    float value;
    reflect::parseFloat(c.args[1], value);
    ui->inputState().setAxisOverride(c.args[0], value);
    return true;
  }
  if (v == "wait" || v == "frames") {
    float n;
    reflect::parseFloat(c.args[0], n);
    long frames = v == "frames" ? std::lround(n) : std::lround(std::ceil(n / options_.dt - 1e-6));
    for (long i = 0; i < frames; ++i) step();
    return true;
  }
  if (v == "until") {
    std::string found;
    for (double waited = 0;; waited += options_.dt) {
      if (holds(*c.condition, found)) return true;
      if (waited >= c.timeout) {
        failure = "expected " + describe(*c.condition) + " within " + reflect::formatFloat(static_cast<float>(c.timeout)) +
                  " s, found " + found;
        return false;
      }
      step();
    }
  }
  if (v == "expect") {
    std::string found;
    if (holds(*c.condition, found)) return true;
    failure = "expected " + describe(*c.condition) + ", found " + found;
    return false;
  }
  if (v == "call" || v == "set") {
    std::string why;
    Member m = findMember(scene, c.args[0], why);
    if (!m.component) return failure = "expected a " + c.args[0].substr(0, c.args[0].find('.')) + ", " + why, false;
    std::string error;
    bool ok;
    if (v == "call") {
      Value args[1] = {c.args.size() > 1 ? Value{c.args[1]} : Value{}};
      ok = reflect::callMethod(*m.component, m.name, std::span<const Value>(args, c.args.size() > 1 ? 1 : 0), error);
    } else {
      ok = reflect::setField(*m.component, m.name, c.args[1], error);
    }
    if (!ok) return failure = c.args[0] + ": " + error, false;
    return true;
  }
  if (v == "move") {
    SceneObject* o = scene.findByPath(c.args[0]);
    if (!o) return failure = "expected an object at " + c.args[0] + ", found none", false;
    Vec3 p;
    reflect::parseFloat(c.args[1], p.x);
    reflect::parseFloat(c.args[2], p.y);
    reflect::parseFloat(c.args[3], p.z);
    o->transform().setPosition(p);
    return true;
  }
  if (v == "pref") {
    if (!hooks_.prefSet || !hooks_.prefSet(c.args[1], c.args[2], c.args[3]))
      return failure = "expected to write " + c.args[1] + ", found no writable preference store", false;
    return true;
  }
  if (v == "load") {
    // Loads like the game does, and runs the frame at whose end the new scene takes over.
    auto* scenes = world_.findSystem<SceneManager>();
    if (!scenes || !scenes->loadScene(c.args[0])) return failure = "expected to load scene " + c.args[0], false;
    step();
    return true;
  }
  if (v == "screenshot") {
    if (!hooks_.screenshot || !hooks_.screenshot(c.args[0])) std::printf("screenshot %s skipped: headless\n", c.args[0].c_str());
    return true;
  }
  if (v == "drive-to") return driveTo(c, failure);
  return failure = "unknown command " + v, false;
}

// Drives the active vehicle through its input axes, as a player holding the pedals and the wheel
// would, until it is within the radius of the object and down to a crawl.
bool Runner::driveTo(const Command& c, std::string& failure) {
  ui::UiSystem* ui = ui::UiSystem::of(world_);
  if (!ui) return failure = "expected a UI, found none", false;
  ui::Input& input = ui->inputState();
  auto letGo = [&] {
    for (std::string_view axis : {kThrottleAxis, kBrakeAxis, kSteeringAxis}) input.clearAxisOverride(axis);
  };
  const std::string& path = c.args[0];
  Driver driver;
  for (double driven = 0;; driven += options_.dt) {
    Scene& scene = world_.scene();
    SceneObject* target = scene.findByPath(path);
    if (!target) return letGo(), failure = "expected an object at " + path + ", found none", false;
    VehicleController* car = VehicleController::active(scene);
    if (!car) return letGo(), failure = "expected an active vehicle to drive to " + path + ", found none", false;
    const Transform& t = car->transform();
    const Rigidbody* body = car->object().getComponent<Rigidbody>();
    CarView view{t.position(), t.forward(), t.right(), car->speedKmh(), body ? dot(body->velocity, t.forward()) : 0.0f};
    const Vec3 goal = target->transform().position();
    Pedals p = driver.step(view, goal, c.radius);
    if (p.arrived) return letGo(), true;
    if (driven >= c.timeout) {
      letGo();
      failure = "expected " + car->object().path() + " within " + reflect::formatFloat(c.radius) + " m of " + path +
                " within " + reflect::formatFloat(static_cast<float>(c.timeout)) + " s, found it " +
                reflect::formatFloat(std::round(groundDistance(view.position, goal) * 10) / 10) + " m away";
      return false;
    }
    input.setAxisOverride(std::string(kThrottleAxis), p.throttle);
    input.setAxisOverride(std::string(kBrakeAxis), p.brake);
    input.setAxisOverride(std::string(kSteeringAxis), p.steering);
    step();
  }
}

int Runner::run(const Script& script, std::string& out, std::string& err) {
  log::Capture recorder(false);
  recorder_ = &recorder;
  int code = 0;
  for (const Command& c : script.commands) {
    std::string failure;
    if (!execute(c, failure)) {
      err += script.file + ":" + std::to_string(c.line) + ": " + failure + "\n";
      code = 1;
      break;
    }
  }
  recorder_ = nullptr;
  if (options_.stats) out += statsLine(frameTimes_) + "\n";
  return code;
}

std::string Runner::statsLine(const std::vector<double>& times) {
  if (times.empty()) return "frames 0";
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest value with at least q of the frames at or below it.
  auto at = [&](double q) {
    auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
  };
  char buf[160];
  std::snprintf(buf, sizeof buf, "frames %zu  median %.3f ms  p99 %.3f ms  max %.3f ms", sorted.size(), at(0.5) * 1e3,
                at(0.99) * 1e3, sorted.back() * 1e3);
  return buf;
}

}  // namespace mf::app
