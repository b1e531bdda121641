#pragma once
// PhysicsSystem: the engine system that steps the current scene's physics world after each
// fixedUpdate. A scene that never had a body or collider has no world and costs nothing.
#include "engine/core/system.h"

namespace mf {

class PhysicsSystem : public System {
public:
  void physicsStep(World& world, float dt) override;
};

namespace physics {
// Adds the physics system and registers the body and collider types by name, for scene files.
void install(World& world);
}  // namespace physics

}  // namespace mf
