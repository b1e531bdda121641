#pragma once
// EnabledList<T>: the scene's enabled components of one type, in the order they were enabled, so
// the animation system walks only what is running. Components add themselves in onEnable and
// leave in onDisable.
#include <algorithm>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace mf::anim::detail {

template <typename T>
struct EnabledList final : SceneService {
  explicit EnabledList(Scene&) {}
  std::vector<Ref<T>> items;

  static void add(T& c) { c.scene().template service<EnabledList>().items.emplace_back(c); }
  static void remove(T& c) {
    auto& v = c.scene().template service<EnabledList>().items;
    std::erase_if(v, [&](const Ref<T>& r) { return r.get() == &c || !r; });
  }
  // A copy: callbacks run while walking it may enable or disable components.
  static std::vector<Ref<T>> snapshot(Scene& scene) {
    auto* list = scene.findService<EnabledList>();
    return list ? list->items : std::vector<Ref<T>>{};
  }
};

}  // namespace mf::anim::detail
