/*
 * Hands delayed calls and routines to the scene with this behaviour as their owner; the pending
 * work is kept there, not here. The header's member-pointer overloads pass through methodOf first
 * and go on only if it finds a registered method.
 */
#include "engine/core/behaviour.h"

#include "engine/core/log.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace mf {

const TypeInfo& Behaviour::staticType() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = "Behaviour";
    // Asking for the base here also makes Component take its type index before this type does.
    t.base = &Component::staticType();
    t.abstract = true;
    t.index = detail::nextTypeIndex();
    return t;
  }();
  return info;
}

void Behaviour::describe(TypeBuilder<Behaviour>&) {}

void Behaviour::invoke(std::string_view method, float delay) { scene().invoke(*this, method, delay); }
void Behaviour::cancelInvoke(std::string_view method) { scene().cancelInvoke(*this, method); }
void Behaviour::cancelInvoke() { scene().cancelInvoke(*this); }
bool Behaviour::isInvoking(std::string_view method) const { return scene().isInvoking(*this, method); }

const MethodInfo* Behaviour::methodOf(const std::type_info& fnType, const void* fn) const {
  // `fn` is the address of the caller's member pointer, not of the function, so it needs `fnType`
  // to be read correctly.
  const MethodInfo* m = type().findMethod(fnType, fn);
  if (!m) log::warning(type().name + ": a delayed call names a method that its describe function does not register");
  return m;
}

// Found by its pointer already: no second look-up by name.
void Behaviour::invokeMethod(const MethodInfo* method, float delay) {
  // Null means methodOf has already logged the problem.
  if (method) scene().invoke(*this, *method, delay);
}

RoutineId Behaviour::startRoutine(Routine routine) { return scene().startRoutine(*this, std::move(routine)); }
void Behaviour::stopRoutine(RoutineId id) { scene().stopRoutine(*this, id); }
void Behaviour::stopAllRoutines() { scene().stopAllRoutines(*this); }

const Time& Behaviour::time() const { return world().time(); }

}  // namespace mf
