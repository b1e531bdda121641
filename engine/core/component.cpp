/*
 * Reaches the scene, world and transform through the owning object, and passes changes of the
 * enabled flag on to the scene. object_ starts null, so a constructor must not use these
 * accessors.
 */
#include "engine/core/component.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace mf {

const TypeInfo& Component::staticType() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = "Component";
    t.abstract = true;
    t.index = detail::nextTypeIndex();
    return t;
  }();
  return info;
}

void Component::describe(TypeBuilder<Component>&) {}

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
World& Component::world() const { return object_->scene().world(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Comes after the flag is stored, so the scene sees the new value.
  object_->scene().refreshComponent(*this);
}

}  // namespace mf
