#pragma once
// EnabledList<T>: the scene's enabled components of one type, in the order they were enabled, so
// an engine system walks only what is running instead of the whole hierarchy. Components join in
// onEnable and leave in onDisable (or onDestroy); a component that joins again moves to the end.
//
// Leaving must not cost a walk of the list (combat enables and disables many objects a frame), so a
// component that leaves empties its slot, found through an index by address, and the empty slots
// are swept out once they are half the list: joining and leaving cost O(1) amortised. Walks skip
// empty slots, as they already skip references to components that are gone. The index keeps the
// entries of those that left for those that join next, so a warm scene that switches pooled shots
// and flashes on and off every frame allocates nothing here.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace mf {

template <typename T>
struct EnabledList final : SceneService {
  explicit EnabledList(Scene&) {}
  std::vector<Ref<T>> items;  // in enabling order; may hold empty slots

  static void add(T& c) {
    auto& list = c.scene().template service<EnabledList>();
    list.drop(&c);
    list.index(&c, list.items.size());
    list.items.emplace_back(c);
    // Components freed without leaving (a scene torn down without callbacks) are swept out too.
    if (list.items.size() >= list.sweepAt_) list.sweep();
  }
  static void remove(T& c) {
    if (auto* list = c.scene().template findService<EnabledList>()) list->drop(&c);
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

private:
  using Index = std::unordered_map<const T*, std::size_t>;

  // Files `c` under `slot`, in an entry a leaver gave back when there is one.
  void index(const T* c, std::size_t slot) {
    if (spare_.empty()) {
      slotOf_[c] = slot;
      return;
    }
    typename Index::node_type entry = std::move(spare_.back());
    spare_.pop_back();
    entry.key() = c;
    entry.mapped() = slot;
    slotOf_.insert(std::move(entry));
  }
  void drop(const T* c) {
    auto it = slotOf_.find(c);
    if (it == slotOf_.end()) return;
    items[it->second] = Ref<T>();
    spare_.push_back(slotOf_.extract(it));
    if (++empty_ * 2 > items.size()) sweep();
  }
  void sweep() {
    std::erase_if(items, [](const Ref<T>& r) { return !r; });
    // Every entry goes back to the spares and the index is filed again from the list as it is now,
    // which also forgets components freed without leaving.
    while (!slotOf_.empty()) spare_.push_back(slotOf_.extract(slotOf_.begin()));
    for (std::size_t i = 0; i < items.size(); ++i) index(items[i].get(), i);
    empty_ = 0;
    sweepAt_ = 2 * items.size() + kFirstSweep;
  }

  static constexpr std::size_t kFirstSweep = 16;
  Index slotOf_;
  std::vector<typename Index::node_type> spare_;  // entries of leavers, for the next to join
  std::size_t empty_ = 0;  // slots emptied by leaving since the last sweep
  std::size_t sweepAt_ = kFirstSweep;
};

}  // namespace mf
