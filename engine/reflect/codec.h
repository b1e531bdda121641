#pragma once
// Codecs: how each supported field type turns into text and back, and how references inside a
// copied subtree are remapped. Codec<T>::get() returns the one codec for T.
#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"
#include "engine/reflect/enum_names.h"

namespace mf {

namespace reflect {

bool parseInt(std::string_view text, int& out);
bool parseFloat(std::string_view text, float& out);
bool parseBool(std::string_view text, bool& out);
// Reads `n` whitespace- or comma-separated floats.
bool parseFloats(std::string_view text, float* out, int n);
std::string formatFloat(float f);
std::string formatFloats(const float* v, int n);
bool parseColor(std::string_view text, Color& out);
std::string_view trim(std::string_view s);

template <typename T>
struct Codec;

// Every codec of a field type T copies a value the way T itself does.
template <typename T>
class TypedCodec : public FieldCodec {
public:
  void copy(void* dst, const void* src) const override { *static_cast<T*>(dst) = *static_cast<const T*>(src); }
};

template <typename T>
class SimpleCodec : public TypedCodec<T> {
public:
  bool fromText(void* field, std::string_view text, std::string& error) const override {
    T v{};
    if (!parse(trim(text), v)) {
      error = "expected " + this->typeName() + ", found \"" + std::string(text) + "\"";
      return false;
    }
    *static_cast<T*>(field) = v;
    return true;
  }
  std::string toText(const void* field) const override { return format(*static_cast<const T*>(field)); }

protected:
  virtual bool parse(std::string_view text, T& out) const = 0;
  virtual std::string format(const T& v) const = 0;
};

#define MF_SIMPLE_CODEC(Type, Kind, Name, ParseBody, FormatBody)                                 \
  template <>                                                                                   \
  struct Codec<Type> final : SimpleCodec<Type> {                                                \
    FieldKind kind() const override { return FieldKind::Kind; }                                 \
    std::string typeName() const override { return Name; }                                      \
    bool parse(std::string_view text, Type& out) const override { ParseBody }                   \
    std::string format(const Type& v) const override { FormatBody }                             \
    static const FieldCodec& get() {                                                            \
      static const Codec c;                                                                     \
      return c;                                                                                 \
    }                                                                                           \
  };

MF_SIMPLE_CODEC(bool, Bool, "bool", return parseBool(text, out);, return v ? "true" : "false";)
MF_SIMPLE_CODEC(int, Int, "int", return parseInt(text, out);, return std::to_string(v);)
MF_SIMPLE_CODEC(float, Float, "float", return parseFloat(text, out);, return formatFloat(v);)
MF_SIMPLE_CODEC(char, Char, "char", if (text.size() != 1) return false; out = text[0]; return true;,
                return std::string(1, v);)
MF_SIMPLE_CODEC(Vec2, Vec2, "vector2 (x y)", return parseFloats(text, &out.x, 2);, return formatFloats(&v.x, 2);)
MF_SIMPLE_CODEC(Vec3, Vec3, "vector3 (x y z)", return parseFloats(text, &out.x, 3);,
                return formatFloats(&v.x, 3);)
MF_SIMPLE_CODEC(Quat, Quat, "quaternion (x y z w)", if (!parseFloats(text, &out.x, 4)) return false;
                out = out.normalized(); return true;, return formatFloats(&v.x, 4);)
MF_SIMPLE_CODEC(Color, Color, "colour (#RRGGBB, #RRGGBBAA or r g b a)", return parseColor(text, out);,
                return formatFloats(&v.r, 4);)
#undef MF_SIMPLE_CODEC

template <>
struct Codec<std::string> final : TypedCodec<std::string> {
  FieldKind kind() const override { return FieldKind::String; }
  std::string typeName() const override { return "string"; }
  std::string toText(const void* f) const override { return *static_cast<const std::string*>(f); }
  bool fromText(void* f, std::string_view text, std::string&) const override {
    *static_cast<std::string*>(f) = std::string(text);
    return true;
  }
  static const FieldCodec& get() {
    static const Codec c;
    return c;
  }
};

template <typename E>
  requires std::is_enum_v<E>
struct Codec<E> final : TypedCodec<E> {
  FieldKind kind() const override { return FieldKind::Enum; }
  std::string typeName() const override {
    std::string s = "one of";
    for (auto n : EnumNames<E>::names) {
      s += ' ';
      s += n;
    }
    return s;
  }
  std::string toText(const void* f) const override {
    auto i = static_cast<std::size_t>(*static_cast<const E*>(f));
    return i < std::size(EnumNames<E>::names) ? std::string(EnumNames<E>::names[i]) : std::to_string(i);
  }
  bool fromText(void* f, std::string_view text, std::string& error) const override {
    text = trim(text);
    for (std::size_t i = 0; i < std::size(EnumNames<E>::names); ++i)
      if (EnumNames<E>::names[i] == text) {
        *static_cast<E*>(f) = static_cast<E>(i);
        return true;
      }
    int n;
    if (parseInt(text, n) && n >= 0 && static_cast<std::size_t>(n) < std::size(EnumNames<E>::names)) {
      *static_cast<E*>(f) = static_cast<E>(n);
      return true;
    }
    error = "expected " + this->typeName() + ", found \"" + std::string(text) + "\"";
    return false;
  }
  std::vector<std::string> enumNames() const override {
    return {std::begin(EnumNames<E>::names), std::end(EnumNames<E>::names)};
  }
  static const FieldCodec& get() {
    static const Codec c;
    return c;
  }
};

// References: text is the target's path ("/Canvas/Panel", or "/Player#Rigidbody" for a
// component). Paths are resolved against a scene by reflect::setFieldText, not here.
template <typename T>
struct Codec<Ref<T>> final : TypedCodec<Ref<T>> {
  static constexpr bool kObject = std::is_same_v<T, SceneObject>;
  FieldKind kind() const override { return kObject ? FieldKind::ObjectRef : FieldKind::ComponentRef; }
  std::string typeName() const override {
    if constexpr (kObject)
      return "object reference";
    else
      return "reference to " + T::staticType().name;
  }
  std::string toText(const void* f) const override {
    const auto& r = *static_cast<const Ref<T>*>(f);
    T* target = r.get();
    if (!target) return "";
    if constexpr (kObject)
      return target->path();
    else
      return target->object().path() + "#" + target->type().name;
  }
  bool fromText(void* f, std::string_view text, std::string& error) const override {
    text = trim(text);
    if (text.empty() || text == "null" || text == "~") {
      *static_cast<Ref<T>*>(f) = Ref<T>();
      return true;
    }
    error = "a reference needs a scene to resolve \"" + std::string(text) + "\"";
    return false;
  }
  void remap(void* f, const HandleRemap& m) const override {
    auto& r = *static_cast<Ref<T>*>(f);
    r = Ref<T>::fromHandle(m.map(r.handle()));
  }
  const TypeInfo* refType() const override {
    if constexpr (kObject)
      return nullptr;
    else
      return &T::staticType();
  }
  Handle getHandle(const void* f) const override { return static_cast<const Ref<T>*>(f)->handle(); }
  void setHandle(void* f, Handle h) const override { *static_cast<Ref<T>*>(f) = Ref<T>::fromHandle(h); }
  static const FieldCodec& get() {
    static const Codec c;
    return c;
  }
};

template <typename E>
struct Codec<List<E>> final : TypedCodec<List<E>> {
  FieldKind kind() const override { return FieldKind::List; }
  std::string typeName() const override { return "list of " + Codec<E>::get().typeName(); }
  const FieldCodec* element() const override { return &Codec<E>::get(); }
  std::size_t listSize(const void* f) const override { return static_cast<const List<E>*>(f)->size(); }
  void listResize(void* f, std::size_t n) const override { static_cast<List<E>*>(f)->resize(n); }
  void* listAt(void* f, std::size_t i) const override { return &static_cast<List<E>*>(f)->raw()[i]; }
  std::string toText(const void* f) const override {
    const auto& list = *static_cast<const List<E>*>(f);
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i) out += ", ";
      out += Codec<E>::get().toText(&list.raw()[i]);
    }
    return out + "]";
  }
  bool fromText(void* f, std::string_view text, std::string& error) const override {
    text = trim(text);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
      error = "expected " + typeName() + " in [a, b, ...], found \"" + std::string(text) + "\"";
      return false;
    }
    text = trim(text.substr(1, text.size() - 2));
    List<E> parsed;
    while (!text.empty()) {
      std::size_t comma = text.find(',');
      std::string_view item = trim(text.substr(0, comma));
      E v{};
      if (!Codec<E>::get().fromText(&v, item, error)) return false;
      parsed.push_back(v);
      text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    *static_cast<List<E>*>(f) = std::move(parsed);
    return true;
  }
  void remap(void* f, const HandleRemap& m) const override {
    for (auto& e : static_cast<List<E>*>(f)->raw()) Codec<E>::get().remap(&e, m);
  }
  static const FieldCodec& get() {
    static const Codec c;
    return c;
  }
};

}  // namespace reflect
}  // namespace mf
