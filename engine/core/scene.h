#pragma once
// Scene: owns every object and component in it, the per-frame lists, the delayed-call queue and
// the routines. Loading another scene destroys this one; only static fields outlive it.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component_pool.h"
#include "engine/core/detail/arena.h"
#include "engine/core/detail/timer_queue.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_info.h"

namespace mf {

class World;
class SceneObject;
class Component;
class Behaviour;
class Transform;
class MissingReference;

// Per-scene state of an engine service (the physics world, say). Created on first use and
// destroyed after the scene's objects.
class SceneService {
public:
  virtual ~SceneService() = default;
};

// Hears when a watched object's world pose changes (it or an ancestor moved, turned, scaled or
// was re-parented) or its layer does. An engine part that mirrors settled objects (the physics
// world's static colliders) watches those instead of checking each of them every step.
class ObjectWatcher {
public:
  virtual ~ObjectWatcher() = default;
  virtual void objectChanged(SceneObject& object) = 0;
};

class Scene {
public:
  Scene(World& world, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  // Live scenes run callbacks. A scene being built (by the loader) is not live until activate().
  bool isLive() const { return live_; }
  void activate();
  // Destroys every object now, with onDisable and onDestroy.
  void unload();

  // Objects
  SceneObject& createObject(std::string name = "Object", SceneObject* parent = nullptr);
  Component& addComponent(SceneObject& object, const TypeInfo& type);
  // Deep-copies a subtree (from this or another scene) with its components and field values.
  // References inside the subtree are remapped to the copy; references outside it are kept.
  SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject& instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                           SceneObject* parent = nullptr);
  // Takes effect at the end of the frame; until then the object is skipped by the per-frame lists.
  void destroy(SceneObject& object);
  void destroy(SceneObject& object, float delay);
  void destroy(Component& component);
  void reparent(SceneObject& object, SceneObject* parent, bool worldPositionStays);

  // Queries over objects that are active in the hierarchy, in hierarchy order.
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  // By name, or by path: "/Canvas/Panel" from the root, "Canvas/Panel" too.
  SceneObject* find(std::string_view nameOrPath) const;
  // Any object, active or not, by absolute path.
  SceneObject* findByPath(std::string_view path) const;
  const std::vector<Transform*>& rootTransforms() const { return roots_; }
  std::vector<SceneObject*> roots() const;
  std::size_t objectCount() const { return objectCount_; }

  template <typename T>
  T& service() {
    auto& slot = services_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<T>(*this);
    return static_cast<T&>(*slot);
  }
  template <typename T>
  T* findService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Frame steps, called by World::frame in order.
  void beginFrame();
  void runFixedUpdate() { runPhase(Phase::FixedUpdate); }
  void runStarts();
  void runUpdate() { runPhase(Phase::Update); }
  void runDelayedCalls();
  void runRoutines();
  void runLateUpdate() { runPhase(Phase::LateUpdate); }
  void runGui() { runPhase(Phase::Gui); }
  void endOfFrame();

  // Used by Behaviour.
  void invoke(Behaviour& b, std::string_view method, float delay);
  void invoke(Behaviour& b, const MethodInfo& method, float delay);
  void cancelInvoke(Behaviour& b, std::string_view method);
  void cancelInvoke(Behaviour& b);
  bool isInvoking(const Behaviour& b, std::string_view method) const;
  RoutineId startRoutine(Behaviour& b, Routine routine);
  void stopRoutine(Behaviour& b, RoutineId id);
  void stopAllRoutines(Behaviour& b);
  std::size_t pendingCallCount() const { return calls_.size(); }
  std::size_t routineCount() const { return liveRoutines_; }

  // Used by awaitables.
  void waitSeconds(std::uint32_t slot, float seconds);
  void waitNextFrame(std::uint32_t slot);

  // Watchers hear of every watched object (SceneObject::watch); a watcher tells them apart itself.
  void addWatcher(ObjectWatcher& w);
  void removeWatcher(ObjectWatcher& w);
  // Components marked destroyed so far: a service holding some looks for the destroyed ones only
  // when this moves on.
  std::uint64_t destroyedComponents() const { return destroyedComponents_; }

  // Used by Component and SceneObject.
  void refreshComponent(Component& c);
  void notifyWatchers(SceneObject& o) {
    for (ObjectWatcher* w : watchers_) w->objectChanged(o);
  }
  void applyActivity(SceneObject& root);

  // Runs one callback of one component; a MissingReference ends it with a log line.
  template <typename Fn>
  void dispatch(Component& c, std::string_view step, Fn&& fn);
  void reportMissing(const Component& c, std::string_view step, const MissingReference& e);
  void reportMissing(std::string_view who, const MissingReference& e);

private:
  struct DelayedCall {
    Handle target;                   // behaviour, or object for a delayed destroy
    const MethodInfo* method;        // null: destroy the target object
  };
  struct RoutineSlot {
    Routine::Handle frame;
    Handle owner;
    std::uint32_t generation = 1;
    std::uint32_t nextOfOwner = 0;   // slot + 1, 0 ends the list
    bool inUse = false;
    bool running = false;
    bool stopRequested = false;
  };
  struct Wake {
    std::uint32_t slot;
    std::uint32_t generation;
  };

  ComponentPool& poolFor(const TypeInfo& type);
  void enlist(Behaviour& b);
  void runPhase(Phase phase);
  void collectActivity(SceneObject& o, bool parentActive, std::vector<SceneObject*>& changed);
  void markDestroyed(SceneObject& o);
  void finalizeObject(SceneObject& o, bool callbacks);
  void finalizeComponent(Component& c, bool callbacks);
  void noteDestroyed(const Component& c);
  void compactPools();
  void eraseRoot(Transform& t);
  void freeObjectTree(SceneObject& o);
  void freeAllTrees();
  void stopRoutinesOf(SceneObject& o);
  void resume(std::uint32_t slot);
  void finishRoutine(std::uint32_t slot);
  SceneObject& instantiateAt(const SceneObject& original, SceneObject* parent, const Vec3* position,
                             const Quat* rotation);
  void copyTree(const SceneObject& from, SceneObject* parent, HandleRemap& remap,
                std::vector<std::pair<const Component*, Component*>>& copies, SceneObject*& rootOut);
  double now() const;

  World* world_;
  std::string name_;
  bool live_ = false;
  detail::Arena<SceneObject, 256> objects_;
  std::size_t objectCount_ = 0;
  std::vector<Transform*> roots_;
  std::vector<std::unique_ptr<ComponentPool>> pools_;  // by TypeInfo::index
  std::array<std::vector<ComponentPool*>, static_cast<std::size_t>(Phase::kCount)> phasePools_;
  std::vector<Handle> pendingStart_;
  // The objects one switch turned on or off, kept between switches so that a warm game switches
  // pooled shots and flashes without allocating. The callbacks of one switch may switch others,
  // so each nesting level has its own list (a deque: a new level never moves the outer ones).
  std::deque<std::vector<SceneObject*>> activityLists_;
  std::size_t activityDepth_ = 0;
  std::vector<SceneObject*> destroyQueue_;
  std::vector<Component*> destroyComponentQueue_;
  // The pools with destroyed members, compacted at the end of the frame: the cost follows what
  // was destroyed, not how much the scene holds.
  std::vector<ComponentPool*> poolsToCompact_;
  std::uint64_t destroyedComponents_ = 0;
  std::vector<ObjectWatcher*> watchers_;

  detail::TimerQueue<DelayedCall> calls_;
  detail::TimerQueue<Wake> waits_;
  std::vector<Wake> nextFrameIncoming_;
  std::vector<Wake> nextFrameReady_;
  std::vector<RoutineSlot> routines_;
  std::vector<std::uint32_t> freeRoutineSlots_;
  std::size_t liveRoutines_ = 0;

  std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services_;
};

}  // namespace mf

#include "engine/core/detail/scene_dispatch.h"
