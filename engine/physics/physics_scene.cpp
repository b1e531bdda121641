/*
 * Passes a scene's physics calls on to the PhysicsWorld it owns, which does the work. It holds no
 * other state here, so results and side effects are those of the world's methods.
 */
#include "engine/physics/physics_scene.h"

#include "engine/physics/detail/physics_world.h"

namespace mf {

PhysicsScene::PhysicsScene(Scene& scene) : world_(std::make_unique<detail::PhysicsWorld>(scene)) {}
// Defined here because the unique_ptr needs the complete PhysicsWorld type to delete it.
PhysicsScene::~PhysicsScene() = default;

void PhysicsScene::step(float dt) { world_->step(dt); }

bool PhysicsScene::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           std::uint32_t layerMask, bool hitTriggers, QueryState state) {
  // Only QueryState::Current syncs first; otherwise the ray sees the world as Bullet last had it,
  // without later changes by game code.
  return world_->raycast(origin, direction, maxDistance, hit, layerMask, hitTriggers, state == QueryState::Current);
}

void PhysicsScene::overlapSphere(const Vec3& centre, float radius, std::vector<Ref<Collider>>& out,
                                 std::uint32_t layerMask, bool hitTriggers, QueryState state) {
  world_->overlapSphere(centre, radius, out, layerMask, hitTriggers, state == QueryState::Current);
}

Vec3 PhysicsScene::gravity() const { return world_->gravity(); }
void PhysicsScene::setGravity(const Vec3& g) { world_->setGravity(g); }
void PhysicsScene::ignoreLayerCollision(int a, int b, bool ignore) { world_->ignoreLayerCollision(a, b, ignore); }
bool PhysicsScene::layersCollide(int a, int b) const { return world_->layersCollide(a, b); }
std::uint64_t PhysicsScene::stepCount() const { return world_->stepCount(); }

}  // namespace mf
