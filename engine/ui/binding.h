#pragma once
// Binding: what a button click, a slider change, a pointer down or up, or an animation event calls:
// a target object, a "Type.method" and an optional argument.
#include <string>

#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/core/type_info.h"

namespace mf {

class Component;

struct Binding {
  Ref<SceneObject> target;
  std::string method;    // "Type.method"
  std::string argument;  // empty: no argument, or the event's own value
  friend bool operator==(const Binding&, const Binding&) = default;
};

// Calls the bound method on the first component of that type on the target. `eventArg` is passed
// when the binding has no argument of its own (a slider's value). Failures are logged.
void invokeBinding(const Binding& b, const Value& eventArg = {});
void invokeBindings(const List<Binding>& list, const Value& eventArg = {});

}  // namespace mf
