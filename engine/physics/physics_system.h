#pragma once
// PhysicsSystem: the engine system that steps the current scene's physics world after each
// fixedUpdate. A scene that never had a body or collider has no world and costs nothing.
#include "engine/core/system.h"

namespace mf {

class PhysicsSystem : public System {
public:
  void physicsStep(World& world, float dt) override;
};

}  // namespace mf
