/*
 * Defines the conditions a script can test, as one table looked up by name. Each row carries its
 * argument form, help text, word count, an optional check of the words, and the test. The check
 * sees only the words, while the test gets the runner and reports in `found` what it saw, whether
 * it passes or not. Some tests parse numbers without looking at the result, so a row's check must
 * have passed before its test runs.
 */
#include "app/runner/conditions.h"

#include <algorithm>
#include <cmath>

#include "app/runner/members.h"
#include "app/runner/runner.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/text.h"
#include "engine/ui/text.h"

namespace mf::app {
namespace {

std::string quote(const std::string& s) { return "\"" + s + "\""; }

// Values compare as numbers when both read as the same count of numbers, otherwise as text.
bool sameValue(const std::string& a, const std::string& b) {
  // Identical text matches at once, which is how words that are not numbers, and two empty
  // strings, compare equal.
  if (a == b) return true;
  auto numbers = [](const std::string& s, std::vector<float>& out) {
    std::string t = s;
    // Commas and brackets become blanks, so [1, 2, 3] and 1 2 3 both give three numbers. One word
    // that is not a number, or no words at all, makes the whole string count as text.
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
  // The exact comparison has already failed by now, so anything that is not two number lists of
  // equal length is a mismatch.
  if (!numbers(a, na) || !numbers(b, nb) || na.size() != nb.size()) return false;
  // The tolerance is absolute up to size 1 and relative above it: an expected 0.5 allows 0.0001,
  // an expected 250 allows 0.025. It scales with `b`, so callers pass the expected value second.
  for (std::size_t i = 0; i < na.size(); ++i)
    if (std::fabs(na[i] - nb[i]) > 1e-4f * std::max(1.0f, std::fabs(nb[i]))) return false;
  return true;
}

bool pathArg(const Condition& c, std::string& why) {
  if (isPath(c.args[0])) return true;
  why = "expected an absolute object path, found \"" + c.args[0] + "\"";
  return false;
}

// A field that passes here may still not refer to an object; objectOf reports that when the
// condition is tested.
bool pathOrObjectField(const Condition& c, std::string& why) {
  return isPath(c.args[0]) || checkMember(c.args[0], true, why);
}

bool fieldArg(const Condition& c, std::string& why) { return checkMember(c.args[0], true, why); }

bool numberArg(const Condition& c, std::string& why) {
  if (isNumber(c.args[0])) return true;
  why = "expected a number, found \"" + c.args[0] + "\"";
  return false;
}

// The object at a path, or the one an object-reference field points at.
SceneObject* objectOf(Runner& r, const std::string& word, std::string& found) {
  Scene& scene = r.world().scene();
  if (isPath(word)) {
    SceneObject* o = scene.findByPath(word);
    if (!o) found = "no object at " + word;
    return o;
  }
  // On failure `found` is left as findMember set it, and activeIs hands it on unchanged.
  Member m = findMember(scene, word, found);
  if (!m.component) return nullptr;
  const FieldInfo* f = m.component->type().findField(m.name);
  if (f->codec->kind() != FieldKind::ObjectRef) return found = word + " is not an object reference", nullptr;
  // The field gives a handle, which is resolved again at each test, so the answer follows the
  // reference as it changes. A handle that resolves to nothing reads as empty.
  SceneObject* o = Ref<SceneObject>::fromHandle(f->codec->getHandle(f->address(*m.component))).get();
  if (!o) found = word + " empty";
  return o;
}

// A missing object fails whichever state is wanted, so a mistyped path cannot pass as inactive.
bool activeIs(Runner& r, const Condition& c, bool want, std::string& found) {
  SceneObject* o = objectOf(r, c.args[0], found);
  if (!o) return false;
  bool active = o->activeInHierarchy();
  found = o->path() + (active ? " active" : " inactive");
  return active == want;
}

// The last return stands for >, so `op` must be one of the five that comparisonArgs lets through.
// The int is compared as a float, so 50 <= 50.5 holds; whole numbers are exact up to 16777216.
bool compare(int have, const std::string& op, float want) {
  const float h = static_cast<float>(have);
  if (op == "<") return h < want;
  if (op == "<=") return h <= want;
  if (op == "=") return h == want;
  if (op == ">=") return h >= want;
  return h > want;
}

// OP VALUE, from the word at `at`.
bool comparisonArgs(const Condition& c, std::size_t at, std::string& why) {
  static const char* const kOps[] = {"<", "<=", "=", ">=", ">"};
  if (std::find(std::begin(kOps), std::end(kOps), c.args[at]) == std::end(kOps)) {
    why = "expected one of < <= = >= >, found \"" + c.args[at] + "\"";
    return false;
  }
  // Relies on the row's word count for this second word to exist: hp starts at 1 of three words,
  // coins at 0 of two.
  if (!isNumber(c.args[at + 1])) {
    why = "expected a number, found \"" + c.args[at + 1] + "\"";
    return false;
  }
  return true;
}

// The word player is let through beside paths because the hitPoints hook is given the first
// argument as written and handles both.
bool hpArgs(const Condition& c, std::string& why) {
  if (c.args[0] != "player" && !isPath(c.args[0])) {
    why = "expected an absolute object path or player, found \"" + c.args[0] + "\"";
    return false;
  }
  return comparisonArgs(c, 1, why);
}

bool inList(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// findConditionKind returns pointers into this array and conditionKinds a view of it, so it has to
// live as long as the program. The first row with a matching name wins, so a repeated name would
// hide the later row.
const ConditionKind kConditions[] = {
    {"active", "PATH|TYPE.FIELD", "the object at PATH, or the one that the object field refers to, is active", 1,
     pathOrObjectField, [](Runner& r, const Condition& c, std::string& found) { return activeIs(r, c, true, found); }},
    {"inactive", "PATH", "the object at PATH is inactive", 1, pathArg,
     [](Runner& r, const Condition& c, std::string& found) { return activeIs(r, c, false, found); }},
    {"text", "PATH \"TEXT\"", "the label at PATH shows exactly TEXT", 2, pathArg,
     [](Runner& r, const Condition& c, std::string& found) {
       SceneObject* o = r.world().scene().findByPath(c.args[0]);
       auto* t = o ? o->getComponent<ui::Text>() : nullptr;
       // An object that is missing and one that carries no label give the same answer.
       if (!t) return found = "no text label at " + c.args[0], false;
       found = quote(t->text);
       return t->text == c.args[1];
     }},
    {"field", "TYPE.FIELD VALUE", "the field of the first behaviour of that type reads VALUE (numbers within 1e-4)", 2,
     fieldArg,
     [](Runner& r, const Condition& c, std::string& found) {
       Member m = findMember(r.world().scene(), c.args[0], found);
       if (!m.component) return false;
       std::string value, error;
       reflect::getField(*m.component, m.name, value, error);
       found = quote(value);
       return sameValue(value, c.args[1]);
     }},
    {"pref", "KEY VALUE", "the saved preference KEY reads VALUE", 2, nullptr,
     [](Runner& r, const Condition& c, std::string& found) {
       if (!r.hooks().prefGet) return found = "no preference store", false;
       auto v = r.hooks().prefGet(c.args[0]);
       // An unset key fails whatever VALUE is, even 0, whereas gain below counts an unset key as
       // 0.
       if (!v) return found = "no key " + c.args[0], false;
       found = *v;
       return sameValue(*v, c.args[1]);
     }},
    {"gain", "KEY VALUE",
     "the saved number KEY has gone up by VALUE since this script began (a played script: since it was played)", 2,
     [](const Condition& c, std::string& why) {
       return isNumber(c.args[1]) || (why = "expected a number, found \"" + c.args[1] + "\"", false);
     },
     [](Runner& r, const Condition& c, std::string& found) {
       if (!r.hooks().prefGet) return found = "no preference store", false;
       auto v = r.hooks().prefGet(c.args[0]);
       float now = 0;
       if (v && !reflect::parseFloat(*v, now)) return found = c.args[0] + " reads " + quote(*v), false;
       // The difference is signed, so spending can be tested too: a baseline of 100 and a saved 70
       // give a gain of -30.
       const double gained = now - r.baseline(c.args[0]);
       found = reflect::formatFloat(static_cast<float>(gained)) + " (" + c.args[0] + " " + (v ? *v : "unset") + ")";
       return sameValue(reflect::formatFloat(static_cast<float>(gained)), c.args[1]);
     }},
    {"scene", "NAME", "the running scene is NAME", 1, nullptr,
     [](Runner& r, const Condition& c, std::string& found) {
       // The hook's name takes precedence; the world's own scene name serves only when no hook is
       // set.
       found = r.hooks().sceneName ? r.hooks().sceneName() : r.world().scene().name();
       return found == c.args[0];
     }},
    {"timescale", "VALUE", "game time runs at VALUE times real time", 1, numberArg,
     [](Runner& r, const Condition& c, std::string& found) {
       found = reflect::formatFloat(r.world().time().timeScale);
       return sameValue(found, c.args[0]);
     }},
    {"log", "\"LINE\"", "the log has had exactly LINE since the script started", 1, nullptr,
     [](Runner& r, const Condition& c, std::string& found) {
       found = "no such line";
       return inList(r.logLines(), c.args[0]);
     }},
    {"hp", "PATH|player OP VALUE",
     "the health of the damageable object at PATH, or the player's shared health, compares with VALUE by OP (< <= = >= >)",
     3, hpArgs,
     [](Runner& r, const Condition& c, std::string& found) {
       const std::optional<int> hp = r.hooks().hitPoints ? r.hooks().hitPoints(r.world(), c.args[0]) : std::nullopt;
       if (!hp) return found = "no health at " + c.args[0], false;
       float want;
       // The result needs no test here, since hpArgs has already refused a VALUE that is not a
       // number.
       reflect::parseFloat(c.args[2], want);
       found = "HP " + std::to_string(*hp);
       return compare(*hp, c.args[1], want);
     }},
    {"coins", "OP VALUE", "the coins earned in the mission so far compare with VALUE by OP (< <= = >= >)", 2,
     [](const Condition& c, std::string& why) { return comparisonArgs(c, 0, why); },
     [](Runner& r, const Condition& c, std::string& found) {
       // The level manager's own count, read as the field condition reads any field.
       Member m = findMember(r.world().scene(), "levelmanager_KT.coinsearned", found);
       if (!m.component) return found = "no mission running", false;
       std::string value, error;
       int coins;
       // The count must read as a whole int, so a field that cannot be read and one that holds
       // other text both end as no coin count.
       if (!reflect::getField(*m.component, m.name, value, error) || !reflect::parseInt(value, coins))
         return found = "no coin count", false;
       float want;
       reflect::parseFloat(c.args[1], want);
       found = std::to_string(coins) + " coins";
       return compare(coins, c.args[0], want);
     }},
    {"event", "\"NAME\"", "the analytics event NAME has been sent since the script started", 1, nullptr,
     [](Runner& r, const Condition& c, std::string& found) {
       // Without the hook the list is simply empty, so this condition fails, while `sent` with a
       // COUNT of 0 passes.
       std::vector<std::string> events = r.hooks().eventsSent ? r.hooks().eventsSent() : std::vector<std::string>{};
       found = events.empty() ? "no events" : "events";
       for (std::size_t i = 0; i < events.size(); ++i) found += (i ? ", " : " ") + events[i];
       return inList(events, c.args[0]);
     }},
    {"sent", "\"NAME\" COUNT", "the analytics event NAME has been sent exactly COUNT times since the script started",
     2,
     [](const Condition& c, std::string& why) {
       int n;
       return (reflect::parseInt(c.args[1], n) && n >= 0) || (why = "expected a count, found \"" + c.args[1] + "\"", false);
     },
     [](Runner& r, const Condition& c, std::string& found) {
       std::vector<std::string> events = r.hooks().eventsSent ? r.hooks().eventsSent() : std::vector<std::string>{};
       const auto n = std::count(events.begin(), events.end(), c.args[0]);
       found = std::to_string(n) + " time(s)";
       // The count must match exactly, so a condition of 2 holds after the second send and fails
       // again after the third.
       return std::to_string(n) == c.args[1];
     }},
};

}  // namespace

std::span<const ConditionKind> conditionKinds() { return kConditions; }

// Returns null for an unknown name, which the caller has to test for.
const ConditionKind* findConditionKind(std::string_view name) {
  for (const ConditionKind& k : kConditions)
    if (k.name == name) return &k;
  return nullptr;
}

}  // namespace mf::app
