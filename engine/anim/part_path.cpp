/*
 * Walks down the object tree one path segment at a time, keeping all objects that match so far,
 * and gives an empty list as soon as a segment matches none.
 */
#include "engine/anim/part_path.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace mf::anim {

std::vector<SceneObject*> findParts(SceneObject& owner, std::string_view path) {
  std::vector<SceneObject*> found{&owner}, next;
  while (!path.empty() && !found.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    next.clear();
    for (SceneObject* o : found)
      for (Transform* child : o->transform().children())
        if (name == "*" || child->object().name() == name) next.push_back(&child->object());
    found.swap(next);
  }
  return found;
}

}  // namespace mf::anim
