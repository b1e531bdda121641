/*
 * Converts a Value to the parameter type a method expects, with one overload per type. Each tries
 * the exact type first, then the conversions it allows, and otherwise reports a mismatch.
 * MemberInvoker picks the overload through the type of the variable it passes as out.
 */
#include "engine/reflect/value.h"

#include "engine/reflect/codec.h"

namespace mf::reflect {
namespace {
// T only labels the call. The result is false, so callers can return it directly.
template <typename T>
bool mismatch(const Value& v, std::string& error, const char* want) {
  error = std::string("expected ") + want + ", got \"" + valueToText(v) + "\"";
  return false;
}
}  // namespace

bool convertArg(const Value& v, bool& out, std::string& error) {
  // The comma assigns out first and then returns true, so a false argument still counts as
  // converted.
  if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
  if (auto* i = std::get_if<int>(&v)) return out = *i != 0, true;
  if (auto* s = std::get_if<std::string>(&v); s && parseBool(*s, out)) return true;
  return mismatch<bool>(v, error, "bool");
}

// A float is refused rather than truncated: 2.0f gives an error, while true gives 1.
bool convertArg(const Value& v, int& out, std::string& error) {
  if (auto* i = std::get_if<int>(&v)) return out = *i, true;
  if (auto* b = std::get_if<bool>(&v)) return out = *b ? 1 : 0, true;
  if (auto* s = std::get_if<std::string>(&v); s && parseInt(*s, out)) return true;
  return mismatch<int>(v, error, "int");
}

// An int widens to float, but a bool is refused.
bool convertArg(const Value& v, float& out, std::string& error) {
  if (auto* f = std::get_if<float>(&v)) return out = *f, true;
  if (auto* i = std::get_if<int>(&v)) return out = static_cast<float>(*i), true;
  if (auto* s = std::get_if<std::string>(&v); s && parseFloat(*s, out)) return true;
  return mismatch<float>(v, error, "float");
}

// Any value has a text form here, so this overload does not fail.
bool convertArg(const Value& v, std::string& out, std::string&) {
  out = valueToText(v);
  return true;
}

bool convertArg(const Value& v, Vec3& out, std::string& error) {
  if (auto* p = std::get_if<Vec3>(&v)) return out = *p, true;
  // Three floats are written starting at x, which relies on y and z following it in memory.
  if (auto* s = std::get_if<std::string>(&v); s && parseFloats(*s, &out.x, 3)) return true;
  return mismatch<Vec3>(v, error, "vector3");
}

bool convertArg(const Value& v, Ref<SceneObject>& out, std::string& error) {
  if (auto* r = std::get_if<Ref<SceneObject>>(&v)) return out = *r, true;
  // An argument holding no value becomes a null reference. Text is refused here because callMethod
  // has already replaced paths with references.
  if (std::holds_alternative<std::monostate>(v)) return out = {}, true;
  return mismatch<Ref<SceneObject>>(v, error, "an object reference");
}

}  // namespace mf::reflect
