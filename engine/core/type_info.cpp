/*
 * Answers questions about reflected types by walking from a type up through its bases, so a
 * derived type's field or method hides one of the same name further up. It also turns call values
 * and field kinds into text for people to read, and numbers the component types.
 */
#include "engine/core/type_info.h"

#include <atomic>
#include <cstdio>

#include "engine/core/scene_object.h"

namespace mf {

std::string valueToText(const Value& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const {
      char buf[32];
      // %g keeps six significant digits, so 1234567 becomes 1.23457e+06. The text is not an exact
      // copy of the value.
      std::snprintf(buf, sizeof buf, "%g", f);
      return buf;
    }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const Vec3& p) const {
      char buf[96];
      std::snprintf(buf, sizeof buf, "%g %g %g", p.x, p.y, p.z);
      return buf;
    }
    std::string operator()(const Ref<SceneObject>& r) const {
      const SceneObject* o = r.get();
      // A Ref whose target is gone yields null here, so it must be tested before path() is called.
      return o ? o->path() : "null";
    }
  };
  // The visitor must accept every alternative of Value, so a type added there needs an operator()
  // above.
  return std::visit(Visitor{}, v);
}

std::string_view fieldKindName(FieldKind k) {
  switch (k) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "string";
    case FieldKind::Char: return "char";
    case FieldKind::Enum: return "enum";
    case FieldKind::Vec2: return "vector2";
    case FieldKind::Vec3: return "vector3";
    case FieldKind::Quat: return "quaternion";
    case FieldKind::Color: return "colour";
    case FieldKind::ObjectRef: return "object reference";
    case FieldKind::ComponentRef: return "component reference";
    case FieldKind::Asset: return "asset";
    case FieldKind::List: return "list";
    case FieldKind::Binding: return "binding";
  }
  // Reached only by a value outside the enumerators. With no default case, compilers can warn when
  // a new kind is left out.
  return "?";
}

bool TypeInfo::isA(const TypeInfo& other) const {
  // Types are compared by address, so each type must have a single TypeInfo. A type counts as
  // being itself.
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

const FieldInfo* TypeInfo::findField(std::string_view n) const {
  // The result points into the fields vector, so it holds only while that vector is left
  // unchanged.
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

const MethodInfo* TypeInfo::findMethod(const std::type_info& fnType, const void* fn) const {
  // Matches the function itself, so the registered name does not matter.
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& m : t->methods)
      if (m.invoker->calls(fnType, fn)) return &m;
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  // The chain runs from derived to base, so reading it backwards puts base fields first. A name
  // declared at two levels appears twice.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto& f : (*it)->fields) out.push_back(&f);
  return out;
}

}  // namespace mf

namespace mf::detail {
std::uint32_t nextTypeIndex() {
  // A type may first be named on the loader thread, so the counter is shared between threads.
  static std::atomic<std::uint32_t> next{0};
  // fetch_add returns the old value, so indices start at 0. Only uniqueness matters, and relaxed
  // order is enough for that.
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace mf::detail
