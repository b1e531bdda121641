#pragma once
// The first component of type T in the scene, in hierarchy order, on active and inactive objects
// alike: a rig that is switched off still counts as the scene's.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace mf {

template <typename T>
T* findInScene(Scene& scene) {
  auto search = [](auto& self, const SceneObject& o) -> T* {
    if (T* c = o.getComponent<T>(); c && !c->isDestroyed()) return c;
    for (const Transform* child : o.transform().children())
      if (T* c = self(self, child->object())) return c;
    return nullptr;
  };
  for (SceneObject* root : scene.roots())
    if (T* c = search(search, *root)) return c;
  return nullptr;
}

}  // namespace mf
