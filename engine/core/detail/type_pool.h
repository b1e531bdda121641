/*
 * Keeps one component type's objects in an arena and, for behaviours, a list per step. enlist
 * fills the lists of the overridden steps, run walks one, and compact removes destroyed entries.
 * The lists hold plain pointers into the arena, so compact has to run before a destroyed behaviour
 * is freed.
 */
#pragma once
// TypePool<T>: a component type's storage in one scene and, for behaviours, a direct-call loop
// per overridden step. The loop calls T's own member, so a trivial update inlines.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component_pool.h"
#include "engine/core/detail/arena.h"
#include "engine/core/missing_reference.h"
#include "engine/core/scene.h"

namespace mf::detail {

template <typename T>
constexpr bool kIsBehaviour = std::is_base_of_v<Behaviour, T>;

// A type overrides a step when the member it names is no longer Behaviour's own.
template <typename T>
constexpr bool overridesUpdate() {
  // A member pointer's type names the class that declares the member, so an override inherited
  // from a class between Behaviour and T counts too.
  if constexpr (kIsBehaviour<T>) return !std::is_same_v<decltype(&T::update), void (Behaviour::*)()>;
  return false;
}
template <typename T>
constexpr bool overridesFixedUpdate() {
  if constexpr (kIsBehaviour<T>) return !std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>;
  return false;
}
template <typename T>
constexpr bool overridesLateUpdate() {
  if constexpr (kIsBehaviour<T>) return !std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>;
  return false;
}
template <typename T>
constexpr bool overridesGui() {
  if constexpr (kIsBehaviour<T>) return !std::is_same_v<decltype(&T::onGui), void (Behaviour::*)()>;
  return false;
}

template <typename T>
class TypePool final : public ComponentPool {
public:
  explicit TypePool(Scene& scene) : scene_(scene) {}

  Component* create() override { return arena_.create(); }
  // The cast is unchecked: `c` must come from this pool. Its slot is the first one the next create
  // reuses.
  void free(Component* c) override { arena_.free(static_cast<T*>(c)); }

  unsigned enlist(Behaviour& b) override {
    unsigned phases = 0;
    if constexpr (kIsBehaviour<T>) {
      T* t = static_cast<T*>(&b);
      if constexpr (overridesUpdate<T>()) add(Phase::Update, t, phases);
      if constexpr (overridesFixedUpdate<T>()) add(Phase::FixedUpdate, t, phases);
      if constexpr (overridesLateUpdate<T>()) add(Phase::LateUpdate, t, phases);
      if constexpr (overridesGui<T>()) add(Phase::Gui, t, phases);
    }
    return phases;
  }

  void run(Phase phase) override {
    if constexpr (kIsBehaviour<T>) {
      switch (phase) {
        case Phase::Update:
          // The qualified call skips virtual dispatch, which is right because the arena creates
          // exactly T.
          if constexpr (overridesUpdate<T>()) loop(lists_[0], "update", [](T* p) { p->T::update(); });
          break;
        case Phase::FixedUpdate:
          if constexpr (overridesFixedUpdate<T>())
            loop(lists_[1], "fixedUpdate", [](T* p) { p->T::fixedUpdate(); });
          break;
        case Phase::LateUpdate:
          if constexpr (overridesLateUpdate<T>())
            loop(lists_[2], "lateUpdate", [](T* p) { p->T::lateUpdate(); });
          break;
        case Phase::Gui:
          if constexpr (overridesGui<T>()) loop(lists_[3], "onGui", [](T* p) { p->T::onGui(); });
          break;
        case Phase::kCount:
          break;
      }
    }
  }

  void compact() override {
    for (auto& list : lists_)
      std::erase_if(list, [](T* p) { return p->isDestroyed(); });
  }

private:
  void add(Phase phase, T* t, unsigned& phases) {
    lists_[static_cast<unsigned>(phase)].push_back(t);
    // Update is 0 and LateUpdate 2, so a type overriding both returns 1 | 4 = 5.
    phases |= 1u << static_cast<unsigned>(phase);
  }

  // Walks the list as it stood when the step began; a MissingReference ends one call only.
  template <typename Call>
  void loop(std::vector<T*>& list, const char* step, Call call) {
    std::size_t i = 0;
    // Fixed before the first call, so entries appended during the step wait for the next one. The
    // list is indexed afresh each time because appending may move its storage.
    const std::size_t n = list.size();
    while (i < n) {
      try {
        for (; i < n; ++i) {
          T* p = list[i];
          // Checked right before each call, since an earlier callback may have disabled or
          // destroyed this one.
          if (p->running()) call(p);
        }
      } catch (const MissingReference& e) {
        scene_.reportMissing(*list[i], step, e);
        // Steps past the entry that threw, or it would be called again without end. With n = 3 and
        // a throw at i = 1, the walk resumes at 2.
        ++i;
      }
    }
  }

  Scene& scene_;
  Arena<T> arena_;
  // Indexed by Phase, so the order and the size must match that enum.
  std::vector<T*> lists_[4];
};

}  // namespace mf::detail
