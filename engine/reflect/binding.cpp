#include "engine/reflect/binding.h"

#include "engine/core/log.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/text.h"

namespace mf {
namespace {
constexpr std::string_view kObjectType = "SceneObject";
constexpr std::string_view kSetActive = "setActive";

bool convertArgument(FieldKind kind, std::string_view text, Value& out, std::string& error) {
  text = reflect::trim(text);
  switch (kind) {
    case FieldKind::Bool: {
      bool v;
      if (!reflect::parseBool(text, v)) break;
      out = v;
      return true;
    }
    case FieldKind::Int: {
      int v;
      if (!reflect::parseInt(text, v)) break;
      out = v;
      return true;
    }
    case FieldKind::Float: {
      float v;
      if (!reflect::parseFloat(text, v)) break;
      out = v;
      return true;
    }
    case FieldKind::String:
      out = std::string(text);
      return true;
    case FieldKind::Vec3: {
      Vec3 v;
      if (!reflect::parseFloats(text, &v.x, 3)) break;
      out = v;
      return true;
    }
    case FieldKind::ObjectRef:
      out = Ref<SceneObject>{};  // the path is resolved by whoever holds the scene: the loader
      return true;
    default:
      error = "expected a method whose argument is bool, int, float, string, vector3 or an object, found one taking " +
              std::string(fieldKindName(kind));
      return false;
  }
  error = "expected an argument of type " + std::string(fieldKindName(kind)) + ", found \"" + std::string(text) + "\"";
  return false;
}
}  // namespace

bool Binding::takesObject() const {
  return std::holds_alternative<Ref<SceneObject>>(argument) && !dynamic;
}

std::string Binding::qualifiedMethod() const {
  if (method.empty()) return "";
  return (type ? type->name : std::string(kObjectType)) + "." + method;
}

void Binding::invoke(const Value& eventValue) const {
  SceneObject& o = target.require();
  if (!type) {
    if (method == kSetActive) o.setActive(std::get_if<bool>(&argument) ? std::get<bool>(argument) : true);
    return;
  }
  Component& c = o.requireComponent(*type);
  std::string error;
  const Value& arg = dynamic ? eventValue : argument;
  const bool hasArg = !std::holds_alternative<std::monostate>(arg);
  if (!reflect::callMethod(c, method, std::span<const Value>(&arg, hasArg ? 1 : 0), error) && !error.empty())
    log::warning("binding " + qualifiedMethod() + " on " + o.path() + ": " + error);
}

namespace reflect {

bool prepareBinding(std::string_view qualifiedMethod, bool hasArgument, std::string_view argument, Binding& out,
                    std::string& error) {
  qualifiedMethod = trim(qualifiedMethod);
  std::size_t dot = qualifiedMethod.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == qualifiedMethod.size()) {
    error = "expected a method as Type.method, found \"" + std::string(qualifiedMethod) + "\"";
    return false;
  }
  std::string_view typeName = qualifiedMethod.substr(0, dot), method = qualifiedMethod.substr(dot + 1);
  out.method = std::string(method);
  out.argument = std::monostate{};
  out.dynamic = hasArgument && trim(argument) == kEventValue;
  if (typeName == kObjectType) {
    out.type = nullptr;
    if (method != kSetActive) {
      error = "expected SceneObject.setActive, found SceneObject." + std::string(method);
      return false;
    }
    if (!hasArgument) {
      error = "expected a bool argument for SceneObject.setActive, found none";
      return false;
    }
    return convertArgument(FieldKind::Bool, argument, out.argument, error);
  }
  const TypeInfo* type = findType(typeName);
  if (!type) {
    error = "expected a registered component type, found \"" + std::string(typeName) + "\"";
    return false;
  }
  const MethodInfo* m = type->findMethod(method);
  if (!m) {
    error = "expected a method that " + type->name + " registers, found \"" + std::string(method) + "\"";
    return false;
  }
  out.type = type;
  const std::size_t arity = m->invoker->arity();
  if (arity > 1) {
    error = "expected a method with at most one argument, found " + type->name + "." + out.method + " taking " +
            std::to_string(arity);
    return false;
  }
  if (arity == 0 && hasArgument) {
    error = "expected no argument for " + type->name + "." + out.method + ", found \"" + std::string(argument) + "\"";
    return false;
  }
  if (arity == 1 && !hasArgument) {
    error = "expected an argument for " + type->name + "." + out.method + ", found none";
    return false;
  }
  if (out.dynamic) return true;
  if (arity == 1) return convertArgument(m->invoker->argKind(0), argument, out.argument, error);
  return true;
}

std::string Codec<Binding>::toText(const void* f) const {
  const auto& b = *static_cast<const Binding*>(f);
  if (b.empty()) return "";
  SceneObject* o = b.target.get();
  std::string out = (o ? o->path() : std::string("null")) + " | " + b.qualifiedMethod();
  if (!std::holds_alternative<std::monostate>(b.argument)) out += " | " + valueToText(b.argument);
  return out;
}

bool Codec<Binding>::fromText(void* f, std::string_view text, std::string& error) const {
  text = trim(text);
  if (text.empty() || text == "null" || text == "~") {
    *static_cast<Binding*>(f) = Binding{};
    return true;
  }
  error = "a binding needs a scene to resolve \"" + std::string(text) + "\"";
  return false;
}

}  // namespace reflect
}  // namespace mf
