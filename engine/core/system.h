#pragma once
// System: an engine service that takes part in the frame (input, physics, animation, rendering,
// scene loading). Each hook runs at its fixed place in World::frame.
namespace mf {

class World;
class Scene;

class System {
public:
  virtual ~System() = default;
  virtual void input(World&) {}                      // step 1
  virtual void physicsStep(World&, float /*dt*/) {}  // step 2, after each fixedUpdate
  virtual void animate(World&, float /*dt*/) {}      // step 5, before lateUpdate
  virtual void render(World&) {}                     // step 6, after onGui; not when headless
  virtual void endOfFrame(World&) {}                 // step 7, before a pending scene swap
  virtual void sceneUnloading(Scene&) {}
  virtual void sceneActivated(Scene&) {}
};

}  // namespace mf
