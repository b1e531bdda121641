#pragma once
// EnabledList<T>: the scene's enabled components of one type, in the order they were enabled, so
// an engine system walks only what is running instead of the whole hierarchy. Components join in
// onEnable and leave in onDisable (or onDestroy); a component that joins again moves to the end.
#include <algorithm>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace mf {

template <typename T>
struct EnabledList final : SceneService {
  explicit EnabledList(Scene&) {}
  std::vector<Ref<T>> items;

  static void add(T& c) {
    auto& v = c.scene().template service<EnabledList>().items;
    std::erase_if(v, [&](const Ref<T>& r) { return r.get() == &c || !r; });
    v.emplace_back(c);
  }
  static void remove(T& c) {
    if (auto* list = c.scene().template findService<EnabledList>())
      std::erase_if(list->items, [&](const Ref<T>& r) { return r.get() == &c || !r; });
  }
  // The list as it stands (empty when nothing of the type was ever enabled in the scene).
  static const std::vector<Ref<T>>& of(Scene& scene) {
    static const std::vector<Ref<T>> none;
    auto* list = scene.findService<EnabledList>();
    return list ? list->items : none;
  }
  // A copy, for walks whose callbacks may enable or disable components.
  static std::vector<Ref<T>> snapshot(Scene& scene) { return of(scene); }
  // The most recently enabled one that is still alive, or null.
  static T* last(Scene& scene) {
    const auto& v = of(scene);
    for (auto it = v.rbegin(); it != v.rend(); ++it)
      if (T* c = it->get()) return c;
    return nullptr;
  }
};

}  // namespace mf
