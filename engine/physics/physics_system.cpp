/*
 * Steps the current scene's physics world on each physicsStep call and does nothing when the scene
 * has no PhysicsScene service.
 */
#include "engine/physics/physics_system.h"

#include "engine/core/world.h"
#include "engine/physics/physics_scene.h"

namespace mf {

void PhysicsSystem::physicsStep(World& world, float dt) {
  if (auto* physics = world.scene().findService<PhysicsScene>()) physics->step(dt);
}

}  // namespace mf

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace mf::physics {
void install(World& world) {
  for (const TypeInfo* t : {&Rigidbody::staticType(), &BoxCollider::staticType(), &SphereCollider::staticType(),
                            &CapsuleCollider::staticType(), &MeshCollider::staticType()})
    (void)t;
  // Calling install again on the same world finds the existing system, so physics is not stepped
  // twice.
  if (!world.findSystem<PhysicsSystem>()) world.addSystem(std::make_unique<PhysicsSystem>());
}
}  // namespace mf::physics
