#pragma once
// PhysicsScene: the physics world of one scene (scene.service<PhysicsScene>()). Bodies and
// colliders join it when they are enabled and leave it when they are disabled or destroyed.
// PhysicsSystem steps it once per fixed step, right after fixedUpdate, and then delivers the
// trigger and collision events of that step.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/physics/collision.h"

namespace mf {

namespace detail {
class PhysicsWorld;
}

// Queries bring Bullet up to date with what game code changed since the last step, which costs a
// pass over the colliders of bodies and those that changed. A kit that casts many rays right after
// a step (the launcher's bullets) asks for the world as that step left it instead.
enum class QueryState { Current, AsStepped };

class PhysicsScene : public SceneService {
public:
  explicit PhysicsScene(Scene& scene);
  ~PhysicsScene() override;

  // One step of `dt` seconds: apply what game code changed, simulate, write dynamic poses back,
  // then run onTriggerEnter/Stay/Exit and onCollisionEnter for that step.
  void step(float dt);

  // The nearest collider hit by the ray within `maxDistance`. Trigger colliders are skipped
  // unless `hitTriggers`; `layerMask` selects object layers (bit n for layer n).
  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
               std::uint32_t layerMask = ~0u, bool hitTriggers = false, QueryState state = QueryState::Current);
  // The colliders that overlap the sphere, each once, appended to `out` in no set order.
  void overlapSphere(const Vec3& centre, float radius, std::vector<Ref<Collider>>& out, std::uint32_t layerMask = ~0u,
                     bool hitTriggers = false, QueryState state = QueryState::Current);

  Vec3 gravity() const;
  void setGravity(const Vec3& g);
  // Objects on layers a and b neither collide nor raise trigger events with each other.
  // A body counts as being on its own object's layer; a static collider on its object's.
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool layersCollide(int a, int b) const;

  std::uint64_t stepCount() const;
  detail::PhysicsWorld& world() { return *world_; }

private:
  std::unique_ptr<detail::PhysicsWorld> world_;
};

}  // namespace mf
