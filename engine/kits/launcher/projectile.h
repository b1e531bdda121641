#pragma once
// Projectile: what a launcher fires, set up on a template in data. Its kind says how it flies:
//  - Bullet: straight, swept by a ray each physics step, so a fast bullet never passes a thin wall;
//  - Shell: a Rigidbody thrown at `speed` that falls under gravity;
//  - Rocket: a Rigidbody held at `speed` along its heading, with no gravity;
//  - Missile: a rocket that turns toward the nearest object with one of its target tags;
//  - Blast: goes off where it is launched (a strike at close range, a charge).
// Bodies use continuous collision detection. On impact a projectile sends ApplyDamage(damage,
// owner) to what it hit, or, with an `explosionRadius`, to everything within it, falling off
// linearly with the distance to the nearest point of each, to nothing at the edge; the blast
// pushes every body in it. Only objects carrying one of
// the launcher's target or damage tags are hurt; a missile homes on target tags only. When it is spent, the copy goes back to its pool.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/reflect/codec.h"

namespace mf {

class Rigidbody;

enum class ProjectileKind { Bullet, Shell, Rocket, Missile, Blast };

class Projectile : public Behaviour {
  MF_COMPONENT(Projectile, Behaviour)
public:
  ProjectileKind kind = ProjectileKind::Bullet;
  int damage = 20;
  float speed = 120.0f;          // m/s at launch
  float range = 150.0f;          // m flown before it is spent (a spent rocket still explodes)
  float turnRate = 90.0f;        // Missile: degrees per second toward its target
  float explosionRadius = 0.0f;  // > 0: damage everything within, falling off to the edge
  float explosionForce = 0.0f;   // impulse at the centre of the blast, or on the body hit
  float lingerTime = 0.0f;       // s it stays where it struck before going back to the pool
  Ref<SceneObject> impactEffect; // a template shown where it strikes (sparks, an explosion)
  float impactEffectTime = 1.0f; // s the effect is kept

  // Set by the launcher at each shot.
  void launch(const Vec3& direction, Ref<SceneObject> owner, const std::vector<std::string>& targetTags,
              const std::vector<std::string>& damageTags, float damageScale, float rangeScale);
  // One physics step of flight; called by the kit, after the physics step.
  void step(float dt);
  bool inFlight() const { return flying_; }
  const Ref<SceneObject>& owner() const { return owner_; }
  int shotDamage() const { return shotDamage_; }

  void onCollisionEnter(Collision& collision) override;

private:
  void sweep(float dt);
  void steer(Rigidbody& body, float dt);
  void impact(const Vec3& point, const Vec3& normal, SceneObject* hit, Rigidbody* body);
  void explode(const Vec3& centre);
  void spend();
  bool ownedBy(const SceneObject& o) const;
  bool hurts(const SceneObject& receiver) const;

  Ref<SceneObject> owner_;
  std::vector<std::string> tags_;        // aimed at and hurt
  std::vector<std::string> damageTags_;  // hurt only
  Vec3 velocity_;
  float travelled_ = 0;
  float reach_ = 0;
  int shotDamage_ = 0;
  float lingering_ = -1;  // >= 0: struck, counting down before going back
  bool flying_ = false;
  Ref<SceneObject> target_;
  float retarget_ = 0;
};

}  // namespace mf

MF_ENUM(mf::ProjectileKind, "Bullet", "Shell", "Rocket", "Missile", "Blast");
