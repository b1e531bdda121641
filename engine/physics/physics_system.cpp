#include "engine/physics/physics_system.h"

#include "engine/core/world.h"
#include "engine/physics/physics_scene.h"

namespace mf {

void PhysicsSystem::physicsStep(World& world, float dt) {
  if (auto* physics = world.scene().findService<PhysicsScene>()) physics->step(dt);
}

}  // namespace mf
