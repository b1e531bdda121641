#pragma once
// Binding: what a button click, a slider change, a pointer down or up, or an animation event calls.
// It names a target object, a `Type.method` on that object's first component of Type, and at most
// one argument. `SceneObject.setActive` with a bool switches the target object itself, which is
// how panels are opened and closed from scene data alone. An argument may be a scene object (a
// method taking Ref<SceneObject>); it is remapped like the target when the binding is copied.
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"
#include "engine/reflect/codec.h"

namespace mf {

struct Binding {
  Ref<SceneObject> target;
  const TypeInfo* type = nullptr;  // null with method "setActive": the object itself
  std::string method;
  Value argument;                  // std::monostate: no argument
  bool dynamic = false;            // written "$value": the event's own value (a slider's) is passed

  bool empty() const { return method.empty(); }
  // The bound method takes a scene object, which the scene's author names by path.
  bool takesObject() const;
  // "Type.method" as written in a scene.
  std::string qualifiedMethod() const;
  // Calls the bound method. An empty or dead target, or a target without a component of the named
  // type, throws MissingReference, which ends the calling step like any empty reference.
  void invoke(const Value& eventValue = {}) const;
  friend bool operator==(const Binding& a, const Binding& b) {
    return a.target == b.target && a.type == b.type && a.method == b.method && a.argument == b.argument &&
           a.dynamic == b.dynamic;
  }
};

// Calls every binding of a list in order (a button's click, a slider's change).
template <typename List>
void invokeAll(const List& bindings, const Value& eventValue = {}) {
  for (const Binding& b : bindings) b.invoke(eventValue);
}

namespace reflect {

// The argument text that stands for the event's own value.
inline constexpr std::string_view kEventValue = "$value";

// Checks `Type.method` and the argument text against the registered method and fills every part
// of `out` except the target. `hasArgument` false means no argument was written.
bool prepareBinding(std::string_view qualifiedMethod, bool hasArgument, std::string_view argument, Binding& out,
                    std::string& error);

// Text form, for inspectors and logs: "target | Type.method | argument". Setting one from text
// needs a scene to resolve the target, so only the empty text is accepted here.
template <>
struct Codec<Binding> final : TypedCodec<Binding> {
  FieldKind kind() const override { return FieldKind::Binding; }
  std::string typeName() const override { return "binding (target, method Type.method, optional arg)"; }
  std::string toText(const void* f) const override;
  bool fromText(void* f, std::string_view text, std::string& error) const override;
  void remap(void* f, const HandleRemap& m) const override {
    auto& b = *static_cast<Binding*>(f);
    b.target = Ref<SceneObject>::fromHandle(m.map(b.target.handle()));
    if (auto* arg = std::get_if<Ref<SceneObject>>(&b.argument)) *arg = Ref<SceneObject>::fromHandle(m.map(arg->handle()));
  }
  Handle getHandle(const void* f) const override { return static_cast<const Binding*>(f)->target.handle(); }
  void setHandle(void* f, Handle h) const override {
    static_cast<Binding*>(f)->target = Ref<SceneObject>::fromHandle(h);
  }
  static const FieldCodec& get() {
    static const Codec c;
    return c;
  }
};

}  // namespace reflect
}  // namespace mf
