/*
 * Defines the script commands as a table whose rows pair a name and help text with argument
 * limits, a check and a run function. The parser finds a row with findVerb() and runs its check,
 * which validates the words and stores conditions, timeouts and radii in the Command.
 * Runner::play() later calls the row's run function, which can therefore parse the same numbers
 * again without testing the result. Both kinds of function report failure by returning false with
 * a message. scriptHelp() prints the same rows, so the help follows the table.
 */
#include "app/runner/verbs.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "app/runner/combat_moves.h"
#include "app/runner/conditions.h"
#include "app/runner/drive_to.h"
#include "app/runner/fly_to.h"
#include "app/runner/members.h"
#include "app/runner/runner.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/text.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace mf::app {
namespace {

// For verbs that take a condition: how many words are right depends on its kind, so
// parseCondition() counts them instead of the table.
constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();
// Every count, timeout and radius of a script stops somewhere: a typo like 1e30 would otherwise run
// the runner for ever instead of failing.
constexpr float kMaxAmount = 1e6f;

// Returns false so that a test and its message fit one expression, as in `ok || fail(why, ...)`.
bool fail(std::string& why, std::string message) {
  why = std::move(message);
  return false;
}

// Looks at the form of the path only. Whether an object is there is decided when the command runs,
// since an earlier command may load another scene.
bool pathArg(Command& c, std::string& why) {
  return isPath(c.args[0]) || fail(why, "expected an absolute object path, found \"" + c.args[0] + "\"");
}

bool countArg(Command& c, std::string& why) {
  float n;
  // Zero is accepted and runs no frame.
  if (!reflect::parseFloat(c.args[0], n) || n < 0 || n > kMaxAmount)
    return fail(why, "expected a number of " + std::string(c.verb == "wait" ? "seconds" : "frames") + ", found \"" +
                         c.args[0] + "\"");
  // A wait may be a fraction of a second, but a frame count must also parse as an int.
  int i;
  if (c.verb == "frames" && !reflect::parseInt(c.args[0], i))
    return fail(why, "expected a whole number of frames, found \"" + c.args[0] + "\"");
  return true;
}

// PATH, then an optional timeout in seconds (60).
bool pathTimeout(Command& c, std::string& why) {
  if (!pathArg(c, why)) return false;
  // Replaces the 30 s that a Command starts with.
  c.timeout = 60.0;
  float t;
  // Written as !(t > 0) so that a NaN is refused along with zero and negative numbers.
  if (c.args.size() > 1 && (!reflect::parseFloat(c.args[1], t) || !(t > 0) || t > kMaxAmount))
    return fail(why, "expected a timeout in seconds, found \"" + c.args[1] + "\"");
  if (c.args.size() > 1) c.timeout = t;
  return true;
}

// The condition, then for until an optional timeout.
bool conditionArgs(Command& c, std::string& why) {
  // Works on a copy, because parseCondition() removes the words it reads and c.args should stay as
  // written.
  std::vector<std::string> words = c.args;
  Condition cond;
  if (!parseCondition(words, cond, why)) return false;
  // Exactly one word left over after an until is its timeout; with none, the Command's default of
  // 30 s stands. For expect, or with two or more words left, the first one is reported as
  // unexpected below.
  if (c.verb == "until" && words.size() == 1) {
    float t;
    if (!reflect::parseFloat(words[0], t) || !(t > 0) || t > kMaxAmount)
      return fail(why, "expected a timeout in seconds, found \"" + words[0] + "\"");
    c.timeout = t;
    words.clear();
  }
  if (!words.empty()) return fail(why, "unexpected \"" + words[0] + "\" after the condition");
  c.condition = cond;
  return true;
}

ui::UiSystem* uiOf(Runner& r, std::string& failure) {
  ui::UiSystem* ui = ui::UiSystem::of(r.world());
  if (!ui) failure = "expected a UI, found none";
  return ui;
}

// Shared by click, press and release. The checks hold for all three, so releasing a button that
// has become inactive or not interactable fails as well.
bool button(Runner& r, const Command& c, std::string& failure) {
  SceneObject* o = r.world().scene().findByPath(c.args[0]);
  auto* s = o ? o->getComponent<ui::Selectable>() : nullptr;
  if (!s) return fail(failure, "expected a button at " + c.args[0] + ", found none");
  ui::UiSystem* ui = uiOf(r, failure);
  if (!ui) return false;
  if (!s->isActiveAndEnabled()) return fail(failure, "expected " + c.args[0] + " to be active, found it inactive");
  if (!s->interactable) return fail(failure, "expected " + c.args[0] + " to be interactable, found it is not");
  // A click passes both tests, so its press and release happen before the same frame; press and
  // release each pass one. The step then lets the world run a frame before the next command looks
  // at it.
  if (c.verb != "release") ui->press(*s, 0);
  if (c.verb != "press") ui->release(*s, 0, true);
  r.step();
  return true;
}

bool runFrames(Runner& r, const Command& c, std::string&) {
  float n;
  reflect::parseFloat(c.args[0], n);
  // Seconds are rounded up to whole frames: at 1/60 s a frame, 0.02 s is 1.2 frames and runs 2.
  // Taking off 1e-6 keeps a quotient that rounding has put a hair above a whole number from
  // costing an extra frame.
  long frames = c.verb == "frames" ? std::lround(n) : std::lround(std::ceil(n / r.dt() - 1e-6));
  for (long i = 0; i < frames; ++i) r.step();
  return true;
}

std::string describe(const Condition& c) {
  std::string out = c.kind;
  // Puts quotes back around an argument that is empty or has a space in it, so the message shows
  // where each argument begins and ends.
  for (const auto& a : c.args) out += " " + (a.find(' ') != std::string::npos || a.empty() ? "\"" + a + "\"" : a);
  return out;
}

// "call" and "set" as a binding would: on the first behaviour of the type.
bool member(Runner& r, const Command& c, std::string& failure) {
  std::string why;
  Member m = findMember(r.world().scene(), c.args[0], why);
  // The type is the part before the first dot: for Door.Open the message begins "expected a Door,
  // ".
  if (!m.component) return fail(failure, "expected a " + c.args[0].substr(0, c.args[0].find('.')) + ", " + why);
  std::string error;
  bool ok;
  if (c.verb == "call") {
    // The span is empty when no ARG was given, so the method is called with no arguments rather
    // than with one empty value.
    Value args[1] = {c.args.size() > 1 ? Value{c.args[1]} : Value{}};
    ok = reflect::callMethod(*m.component, m.name, std::span<const Value>(args, c.args.size() > 1 ? 1 : 0), error);
  } else {
    ok = reflect::setField(*m.component, m.name, c.args[1], error);
  }
  return ok || fail(failure, c.args[0] + ": " + error);
}

// PATH [RADIUS] [TIMEOUT] of the commands that bring a vehicle to an object.
bool goalArgs(Command& c, std::string& why) {
  if (!pathArg(c, why)) return false;
  c.timeout = 60.0;
  // The number is parsed straight into c.radius; without the argument the Command's default of 4 m
  // stays.
  if (c.args.size() > 1 && (!reflect::parseFloat(c.args[1], c.radius) || !(c.radius > 0) || c.radius > kMaxAmount))
    return fail(why, "expected a radius in metres, found \"" + c.args[1] + "\"");
  // The two options go by position, so a timeout needs a radius before it: "/Gate 6 90" means 6 m
  // and 90 s, while "/Gate 90" means 90 m and the default 60 s.
  if (c.args.size() > 2) {
    float t;
    if (!reflect::parseFloat(c.args[2], t) || !(t > 0) || t > kMaxAmount)
      return fail(why, "expected a timeout in seconds, found \"" + c.args[2] + "\"");
    c.timeout = t;
  }
  return true;
}

// After the name, synopsis and help, a row gives the least and greatest argument count, the check
// and the run function. A null check means the count is all that is tested. Names must be unique,
// since findVerb() returns the first match. The run function of `play` dereferences c.inner, which
// parseNested() fills in rather than a check here.
const Verb kVerbs[] = {
    {"click", "PATH", "pointer down and up on the button at PATH; fails if it is inactive or not interactable", 1, 1,
     pathArg, button},
    {"press", "PATH", "pointer down on the button at PATH, for held buttons", 1, 1, pathArg, button},
    {"release", "PATH", "pointer up on the button at PATH", 1, 1, pathArg, button},
    {"key", "NAME down|up", "a key or gamepad button", 2, 2,
     [](Command& c, std::string& why) {
       // Needed because the run function below takes every word other than "down" as up.
       return c.args[1] == "down" || c.args[1] == "up" || fail(why, "expected down or up, found \"" + c.args[1] + "\"");
     },
     [](Runner& r, const Command& c, std::string& failure) {
       ui::UiSystem* ui = uiOf(r, failure);
       if (!ui) return false;
       ui->inputState().push({c.args[1] == "down" ? ui::InputEventType::KeyDown : ui::InputEventType::KeyUp, c.args[0], 0, {}});
       // The event is only queued by the push; this frame runs with it before the next command
       // starts.
       r.step();
       return true;
     }},
    {"axis", "NAME VALUE", "holds an analog axis at a value", 2, 2,
     [](Command& c, std::string& why) {
       return isNumber(c.args[1]) || fail(why, "expected a number, found \"" + c.args[1] + "\"");
     },
     [](Runner& r, const Command& c, std::string& failure) {
       ui::UiSystem* ui = uiOf(r, failure);
       if (!ui) return false;
       float value;
       reflect::parseFloat(c.args[1], value);
       // Runs no frame, unlike key: the value is in place for the next command that does. It is
       // the same override the pilots set and clear, so a movement command on that axis replaces
       // it.
       ui->inputState().setAxisOverride(c.args[0], value);
       return true;
     }},
    {"wait", "SECONDS", "runs frames for that many unscaled seconds", 1, 1, countArg, runFrames},
    {"frames", "N", "runs N frames", 1, 1, countArg, runFrames},
    {"until", "CONDITION [TIMEOUT]", "runs frames until the condition holds; fails after TIMEOUT s (30)", 0, kAny,
     conditionArgs,
     [](Runner& r, const Command& c, std::string& failure) {
       std::string found;
       // Counts simulated time, not wall-clock time. The condition is tested before the timeout,
       // so one that already holds costs no frame and one that comes true on the last frame still
       // passes. At 1/60 s a frame, a timeout of 1 s allows 60 frames and 61 tests.
       for (double waited = 0;; waited += r.dt()) {
         if (r.holds(*c.condition, found)) return true;
         if (waited >= c.timeout)
           return fail(failure, "expected " + describe(*c.condition) + " within " +
                                    reflect::formatFloat(static_cast<float>(c.timeout)) + " s, found " + found);
         r.step();
       }
     }},
    {"expect", "CONDITION", "fails the script unless the condition holds", 0, kAny, conditionArgs,
     [](Runner& r, const Command& c, std::string& failure) {
       // Tests once, in the world as the last command left it, and runs no frame; a condition that
       // needs time to come true belongs in an until.
       std::string found;
       return r.holds(*c.condition, found) || fail(failure, "expected " + describe(*c.condition) + ", found " + found);
     }},
    {"call", "TYPE.METHOD [ARG]", "calls an operation on the first behaviour of that type, as a binding would", 1, 2,
     [](Command& c, std::string& why) { return checkMember(c.args[0], false, why); }, member},
    {"set", "TYPE.FIELD VALUE", "writes a field of the first behaviour of that type", 2, 2,
     [](Command& c, std::string& why) { return checkMember(c.args[0], true, why); }, member},
    {"move", "PATH X Y Z", "places an object in world space", 4, 4,
     [](Command& c, std::string& why) {
       if (!pathArg(c, why)) return false;
       for (std::size_t i = 1; i < 4; ++i)
         if (!isNumber(c.args[i])) return fail(why, "expected a number, found \"" + c.args[i] + "\"");
       return true;
     },
     [](Runner& r, const Command& c, std::string& failure) {
       SceneObject* o = r.world().scene().findByPath(c.args[0]);
       if (!o) return fail(failure, "expected an object at " + c.args[0] + ", found none");
       Vec3 p;
       // The results go unchecked because the check above has accepted these same words as
       // numbers.
       reflect::parseFloat(c.args[1], p.x);
       reflect::parseFloat(c.args[2], p.y);
       reflect::parseFloat(c.args[3], p.z);
       o->transform().setPosition(p);
       return true;
     }},
    {"pref", "set KEY int|float VALUE", "writes a saved preference", 4, 4,
     [](Command& c, std::string& why) {
       // The word "set" is itself an argument, which puts the key at index 1, the type at 2 and
       // the value at 3.
       if (c.args[0] != "set") return fail(why, "expected pref set KEY int|float VALUE");
       int i;
       if (c.args[2] == "int") return reflect::parseInt(c.args[3], i) || fail(why, "expected an int, found \"" + c.args[3] + "\"");
       if (c.args[2] == "float") return isNumber(c.args[3]) || fail(why, "expected a float, found \"" + c.args[3] + "\"");
       return fail(why, "expected int or float, found \"" + c.args[2] + "\"");
     },
     [](Runner& r, const Command& c, std::string& failure) {
       // A missing hook and a refused write give the same message. Writing a key here does not
       // move the baseline that play() read for it when the script began.
       return (r.hooks().prefSet && r.hooks().prefSet(c.args[1], c.args[2], c.args[3])) ||
              fail(failure, "expected to write " + c.args[1] + ", found no writable preference store");
     }},
    {"load", "NAME", "loads a scene by name or alias, as the game does, and runs the frame that swaps it in", 1, 1,
     nullptr,
     [](Runner& r, const Command& c, std::string& failure) {
       auto* scenes = r.world().findSystem<SceneManager>();
       // A world without a scene manager fails with the same message as a name that cannot be
       // loaded.
       if (!scenes || !scenes->loadScene(c.args[0])) return fail(failure, "expected to load scene " + c.args[0]);
       // The swap happens in this frame, so the paths of the next command are looked up in the new
       // scene.
       r.step();
       return true;
     }},
    {"play", "FILE",
     "plays the script FILE (beside this one) here, line by line, as if it stood in this one; a failure names the "
     "line of FILE",
     1, 1, nullptr, [](Runner& r, const Command& c, std::string& failure) { return r.play(*c.inner, failure); }},
    {"screenshot", "FILE", "in a window only; skipped with a note when headless", 1, 1, nullptr,
     [](Runner& r, const Command& c, std::string&) {
       // Never fails the script, so one script can serve both windowed and headless runs. The note
       // goes straight to standard output, not into the text that run() collects.
       if (!r.hooks().screenshot || !r.hooks().screenshot(c.args[0]))
         std::printf("screenshot %s skipped: headless\n", c.args[0].c_str());
       return true;
     }},
    {"drive-to", "PATH [RADIUS] [TIMEOUT]",
     "drives the active vehicle to the object at PATH through its throttle, brake and steering axes, as a player "
     "would (no teleporting), and stops it within RADIUS m on the ground plane (4); fails after TIMEOUT s (60)",
     1, 3, goalArgs, driveTo},
    {"fly-to", "PATH [RADIUS] [TIMEOUT]",
     "flies the active flying car to the object at PATH through its throttle, brake, pitch, roll and yaw axes, as a "
     "player would (no teleporting): over the rooftops, then down to it, and holds it hovering within RADIUS m (4); "
     "fails after TIMEOUT s (60)",
     1, 3, goalArgs, flyTo},
    {"go-to", "PATH [RADIUS] [TIMEOUT]",
     "moves whichever body is active (walking, running, driving, flying) to the object at PATH through its input axes, "
     "as a player would, and stops it within RADIUS m on the ground plane (4; the flying car: as fly-to does); fails "
     "after TIMEOUT s (60)",
     1, 3, goalArgs, goTo},
    {"collect", "PATH [TIMEOUT]",
     "moves whichever body is active onto the pickup at PATH through its input axes, as a player would, until it is "
     "collected (inactive or gone) or, for an objective, the body stands in its trigger volume; fails after TIMEOUT s "
     "(60)",
     1, 2, pathTimeout, collect},
    {"attack", "PATH [TIMEOUT]",
     "with the active body, closes in on the object at PATH through the input axes, faces it and presses the attack key "
     "(X: the robot's fire, the tiger's smash, the flying car's guns from a hover off it, a little below an aircraft and above a roof; a car rams it) "
     "until it is destroyed or inactive; fails after TIMEOUT s (60) with its HP and distance",
     1, 2, pathTimeout, attack},
};

}  // namespace

std::span<const Verb> verbs() { return kVerbs; }

// Matches the whole name, case included. The pointer refers to the static table, so a Command can
// keep it as its def for as long as it likes; null makes the parser report an unknown command.
const Verb* findVerb(std::string_view name) {
  for (const Verb& v : kVerbs)
    if (v.name == name) return &v;
  return nullptr;
}

std::string scriptHelp() {
  std::string out;
  // Lays out verbs and conditions alike, so their help texts share one column.
  auto line = [&](std::string_view name, std::string_view synopsis, std::string_view help) {
    std::string left = "  ";
    left.append(name).append(" ").append(synopsis);
    // Pads the left part to 32 characters, or by two spaces if that is longer: "wait SECONDS" with
    // its indent is 14 long and is filled up to 32, while the 34 of drive-to become 36 and push
    // its help text to the right.
    left.resize(std::max<std::size_t>(left.size() + 2, 32), ' ');
    out.append(left).append(help).append("\n");
  };
  for (const Verb& v : kVerbs) line(v.name, v.synopsis, v.help);
  out += "conditions:\n";
  for (const ConditionKind& k : conditionKinds()) line(k.name, k.synopsis, k.help);
  return out;
}

}  // namespace mf::app
