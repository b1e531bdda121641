#pragma once
// ComponentPool: the storage of one component type inside one scene, and for behaviours the
// per-frame lists of that type. Each type gets its own loop, so the calls are direct, not virtual.
#include <cstdint>

namespace mf {

class Component;
class Behaviour;

enum class Phase : std::uint8_t { Update, FixedUpdate, LateUpdate, Gui, kCount };

class ComponentPool {
public:
  virtual ~ComponentPool() = default;
  virtual Component* create() = 0;
  virtual void free(Component* c) = 0;
  // Puts a started behaviour on the lists of the steps its type overrides. Returns a bit per Phase.
  virtual unsigned enlist(Behaviour& b) = 0;
  virtual void run(Phase phase) = 0;
  // Drops destroyed behaviours from the lists.
  virtual void compact() = 0;

  bool hasDestroyed = false;  // a member was destroyed since the last compaction (kept by the scene)
};

}  // namespace mf
