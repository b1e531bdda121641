#pragma once
// Converting call-by-name arguments (Value) to parameter types.
#include <string>

#include "engine/core/math.h"
#include "engine/core/type_info.h"

namespace mf::reflect {

template <typename T>
struct ArgTraits;
template <>
struct ArgTraits<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct ArgTraits<int> {
  static constexpr FieldKind kind = FieldKind::Int;
};
template <>
struct ArgTraits<float> {
  static constexpr FieldKind kind = FieldKind::Float;
};
template <>
struct ArgTraits<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
};
template <>
struct ArgTraits<Vec3> {
  static constexpr FieldKind kind = FieldKind::Vec3;
};

template <>
struct ArgTraits<Ref<SceneObject>> {
  static constexpr FieldKind kind = FieldKind::ObjectRef;
};

bool convertArg(const Value& v, bool& out, std::string& error);
bool convertArg(const Value& v, int& out, std::string& error);
bool convertArg(const Value& v, float& out, std::string& error);
bool convertArg(const Value& v, std::string& out, std::string& error);
bool convertArg(const Value& v, Vec3& out, std::string& error);
// Only a reference converts to a reference; a text path would need a scene to resolve it.
bool convertArg(const Value& v, Ref<SceneObject>& out, std::string& error);

}  // namespace mf::reflect
