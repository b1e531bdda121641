#pragma once
// Behaviour: a small class of game logic that lives on a scene object.
//
// Lifecycle, in this order (tests pin it):
//  1. awake      once, when the object is created active (scene activation, instantiate,
//                addComponent) or first becomes active in the hierarchy. Runs even if the
//                behaviour itself is disabled.
//  2. onEnable / onDisable
//                at every change of "enabled and active in hierarchy". An object is active in
//                the hierarchy when it and all its ancestors are active; the state is cached per
//                object and recomputed for a subtree when a flag changes. Children follow their
//                parent, in hierarchy order. Deactivating an object also stops its routines.
//  3. start      once, before the first update (in the frame after creation at the latest).
//  4. update, fixedUpdate, lateUpdate; the trigger and collision callbacks; onGui; onDestroy.
//
// Only types that override update, fixedUpdate, lateUpdate or onGui are put on those lists, and a
// list is walked without change during its step: behaviours started during a frame join at the
// next start step, and destroyed ones are skipped and removed at the end of the frame.
//
// Frame order (World::frame):
//  1. input to the UI and button handlers   2. fixed steps: fixedUpdate, physics, trigger events
//  3. start, then update                    4. due delayed calls, then due routines
//  5. animation, tweens, lateUpdate         6. render and onGui (not when headless)
//  7. end of frame: destroyed objects are freed and a pending scene swap happens.
//
// A MissingReference thrown by any callback ends that callback only: the dispatcher logs one line
// naming the behaviour and the step, and goes on with the next callback.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace mf {

class Collider;
struct Collision;
struct Time;

class Behaviour : public Component {
  MF_COMPONENT(Behaviour, Component)
public:
  // Calls the method registered under `method` after `delay` seconds of scaled game time. Calling
  // again adds another pending call. A pending call survives deactivation and is dropped when the
  // behaviour is destroyed. An unregistered name is a programming error: logged, nothing scheduled.
  void invoke(std::string_view method, float delay);
  // Removes every pending call of that name on this behaviour.
  void cancelInvoke(std::string_view method);
  void cancelInvoke();
  bool isInvoking(std::string_view method) const;
  // The same by member pointer, `invoke(&Door::close, 2)`, so that renaming a method cannot leave
  // a stale name behind. The method must be registered in its type's describe function.
  // One that is not is logged, and nothing is scheduled or cancelled.
  template <typename T>
  void invoke(void (T::*method)(), float delay) {
    invokeMethod(methodOf(typeid(method), &method), delay);
  }
  template <typename T>
  void cancelInvoke(void (T::*method)()) {
    if (const MethodInfo* m = methodOf(typeid(method), &method)) cancelInvoke(m->name);
  }
  template <typename T>
  bool isInvoking(void (T::*method)()) const {
    const MethodInfo* m = methodOf(typeid(method), &method);
    return m && isInvoking(m->name);
  }

  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  const Time& time() const;

  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onGui() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(Collision& /*collision*/) {}

  bool started() const { return started_; }
  // Started and active: what the per-frame lists check before each call.
  bool running() const { return started_ && isActiveAndEnabled() && !isDestroyed(); }

protected:
  Behaviour() = default;

private:
  const MethodInfo* methodOf(const std::type_info& fnType, const void* fn) const;
  void invokeMethod(const MethodInfo* method, float delay);

private:
  friend class Scene;
  bool started_ = false;
  bool startQueued_ = false;
  bool enlisted_ = false;
  std::uint32_t firstRoutine_ = 0;  // head of this behaviour's routine list in the scene
};

}  // namespace mf
