/*
 * Resolves a binding's text at the moment of each call: the part before the first dot picks the
 * component type on the target, the rest names the method that reflection calls.
 */
#include "engine/ui/binding.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/text.h"

namespace mf {

void invokeBinding(const Binding& b, const Value& eventArg) {
  SceneObject& target = b.target.require();
  std::size_t dot = b.method.find('.');
  const TypeInfo* type = dot == std::string::npos ? nullptr : reflect::findType(b.method.substr(0, dot));
  Component* c = type ? target.getComponent(*type) : nullptr;
  // A method text with no dot leaves the type null and stops here, so the dot + 1 below never
  // works on npos.
  if (!c) {
    log::line("binding " + b.method + ": " + target.path() + " has no such component");
    return;
  }
  Value arg = b.argument.empty() ? eventArg : Value{b.argument};
  Value args[1] = {arg};
  // An empty event value becomes an empty span, so the method is called with no arguments.
  std::span<const Value> span(args, std::holds_alternative<std::monostate>(arg) ? 0 : 1);
  std::string error;
  if (!reflect::callMethod(*c, b.method.substr(dot + 1), span, error) && !error.empty())
    log::line("binding " + b.method + " on " + target.path() + ": " + error);
}

void invokeBindings(const List<Binding>& list, const Value& eventArg) {
  for (const Binding& b : list) invokeBinding(b, eventArg);
}

}  // namespace mf
