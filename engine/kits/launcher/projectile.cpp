/*
 * Carries one pooled shot from launch to its return to the pool. launch() resets the copy and
 * queues it; step() then either sweeps a ray along the path or follows and steers the Rigidbody
 * that physics moves. Hits arrive from the ray in sweep() or from onCollisionEnter(), and both end
 * in impact(), which deals the damage or explodes, shows the effect, and then lingers or calls
 * spend(). flying_ stays true while the shot lingers, and lingering_ >= 0 tells the two states
 * apart; only spend() ends both.
 */
#include "engine/kits/launcher/projectile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/launcher/aim.h"
#include "engine/kits/launcher/damage_message.h"
#include "engine/kits/launcher/launcher_scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace mf {

namespace {
constexpr float kRetargetEvery = 0.25f;  // s between a missile's looks for the nearest target
constexpr int kMaxBlastVictims = 32;
}  // namespace

bool Projectile::ownedBy(const SceneObject& o) const { return launcher::within(o, owner_.get()); }

bool Projectile::hurts(const SceneObject& receiver) const {
  return launcher::hasTag(receiver, tags_) || launcher::hasTag(receiver, damageTags_);
}

// The copy may come straight from another flight, so state that must not carry over is set again
// here; a new per-flight field needs its reset here too.
void Projectile::launch(const Vec3& direction, Ref<SceneObject> owner, const std::vector<std::string>& targetTags,
                        const std::vector<std::string>& damageTags, float damageScale, float rangeScale) {
  owner_ = owner;
  tags_ = targetTags;  // both reuse their storage once warm
  damageTags_ = damageTags;
  // Damage is fixed at launch, so a later change of scale leaves shots in the air alone: 20 at
  // 1.33 is 26.6, sent as 27.
  shotDamage_ = static_cast<int>(std::lround(static_cast<float>(damage) * damageScale));
  reach_ = range * rangeScale;
  travelled_ = 0;
  lingering_ = -1;
  target_ = {};
  retarget_ = 0;
  velocity_ = direction.normalized() * speed;
  transform().setRotation(Quat::lookRotation(velocity_));
  // Set before the Blast branch, because a blast that lingers is queued from impact() and the kit
  // skips whatever is not in flight.
  flying_ = true;
  if (kind == ProjectileKind::Blast) {
    // No object is passed as hit, so a blast hurts only through its explosionRadius.
    impact(transform().position(), -direction, nullptr, nullptr);
    return;
  }
  if (Rigidbody* body = object().getComponent<Rigidbody>()) {
    body->velocity = velocity_;
    body->angularVelocity = Vec3::zero();
    body->useGravity = kind == ProjectileKind::Shell;
    // Only Discrete is raised; another mode chosen on the template is kept.
    if (body->collisionDetectionMode == CollisionDetectionMode::Discrete)
      body->collisionDetectionMode = CollisionDetectionMode::Continuous;
  }
  scene().service<LauncherScene>().fly(*this);
}

void Projectile::step(float dt) {
  // With 0.05 left and steps of 0.02 the count runs 0.03, 0.01, -0.01, so the copy goes back on
  // the third step.
  if (lingering_ >= 0) {
    lingering_ -= dt;
    if (lingering_ < 0) spend();
    return;
  }
  Rigidbody* body = object().getComponent<Rigidbody>();
  // Without a Rigidbody there is nothing for physics to move, so the other kinds also fly straight
  // by the ray.
  if (kind == ProjectileKind::Bullet || !body) {
    sweep(dt);
    return;
  }
  if (kind != ProjectileKind::Shell) steer(*body, dt);
  velocity_ = body->velocity;
  if (velocity_.lengthSquared() > 1e-6f) transform().setRotation(Quat::lookRotation(velocity_));
  // This adds up the path flown, not the distance from the muzzle, so a missile uses up its range
  // in its turns too.
  travelled_ += velocity_.length() * dt;
  if (travelled_ >= reach_) {
    // Out of fuel: a rocket bursts in the air, anything else just drops out of the fight.
    if (explosionRadius > 0) impact(transform().position(), -velocity_.normalized(), nullptr, nullptr);
    else spend();
  }
}

void Projectile::sweep(float dt) {
  const float speedNow = velocity_.length();
  // Guards the division below; a shot that does not move would also never use up its range.
  if (speedNow <= 0) return spend();
  const Vec3 dir = velocity_ / speedNow;
  // The last step is cut to the range left: 120 m/s over 0.02 s is 2.4 m, but with 149 of 150 m
  // flown only 1 m is swept.
  float left = std::min(speedNow * dt, reach_ - travelled_);
  Vec3 at = transform().position();
  if (PhysicsScene* physics = scene().findService<PhysicsScene>()) {
    // The shooter's own colliders may lie across the first metre: the ray looks past them.
    float swept = 0;
    for (int tries = 0; tries < 4 && swept < left; ++tries) {
      RaycastHit hit;
      if (!physics->raycast(at, dir, left - swept, hit, ~0u, false, QueryState::AsStepped)) break;
      SceneObject* o = hit.collider.get() ? &hit.collider->object() : nullptr;
      if (o && ownedBy(*o)) {
        // The extra 0.05 starts the next ray past the surface just met, so it is not reported
        // again: an own collider at 0.3 moves the start to 0.35.
        const float step = hit.distance + 0.05f;
        at = at + dir * step;
        swept += step;
        continue;
      }
      // hit.distance counts from the moved ray start, so the stretch already skipped is added.
      travelled_ += swept + hit.distance;
      return impact(hit.point, hit.normal, o, hit.rigidbody.get());
    }
  }
  // Starts from the transform and not from `at`, which may already have moved past own colliders;
  // `left` covers the whole step.
  transform().setPosition(transform().position() + dir * left);
  travelled_ += left;
  // The tolerance ends a flight whose float sum stops a hair short of the reach, instead of
  // leaving a sliver for another step.
  if (travelled_ >= reach_ - 1e-4f) {
    if (explosionRadius > 0) impact(transform().position(), -dir, nullptr, nullptr);
    else spend();
  }
}

// Steers by rewriting the body's velocity at full `speed`, so a knock can change a rocket's
// heading but not slow it for longer than a step.
void Projectile::steer(Rigidbody& body, float dt) {
  Vec3 heading = body.velocity.lengthSquared() > 1e-6f ? body.velocity.normalized() : transform().forward();
  if (kind == ProjectileKind::Missile) {
    retarget_ -= dt;
    // A destroyed target is replaced at once, without waiting for the timer.
    if (retarget_ <= 0 || !target_.get()) {
      retarget_ = kRetargetEvery;
      launcher::AimQuery q{transform().position(), heading, reach_ - travelled_, 180, false, owner_.get()};
      target_ = Ref<SceneObject>(launcher::nearestTarget(scene(), tags_, q));
    }
    if (SceneObject* t = target_.get()) {
      const Vec3 want = (launcher::aimPoint(*t) - transform().position()).normalized();
      // Rounding can push the dot product just past 1, where acos gives NaN; hence the clamp.
      const float angle = std::acos(std::clamp(dot(heading, want), -1.0f, 1.0f)) * kRadToDeg;
      const float turn = turnRate * dt;
      // At 90 degrees per second and 0.02 s a step turns 1.8 degrees: a fixed target 10 degrees
      // off takes five full turns, and the sixth step snaps onto it, which avoids swinging past.
      if (angle <= turn) {
        heading = want;
      } else if (angle > 1e-3f) {
        Vec3 axis = cross(heading, want);
        // With the target dead behind, the cross product vanishes and gives no axis, so up stands
        // in.
        if (axis.lengthSquared() < 1e-8f) axis = Vec3::up();
        heading = (Quat::angleAxis(turn, axis.normalized()) * heading).normalized();
      }
    }
  }
  body.velocity = heading * speed;
}

void Projectile::onCollisionEnter(Collision& collision) {
  // A shot that has struck or been spent ignores further contacts, so it deals its damage once.
  if (!flying_ || lingering_ >= 0) return;
  SceneObject* o = collision.object.get();
  if (o && ownedBy(*o)) return;
  const Vec3 point = collision.contacts.empty() ? transform().position() : collision.contacts[0].point;
  const Vec3 normal = collision.contacts.empty() ? -transform().forward() : -collision.contacts[0].normal;
  impact(point, normal, o, collision.rigidbody.get());
}

void Projectile::impact(const Vec3& point, const Vec3& normal, SceneObject* hit, Rigidbody* body) {
  // velocity_ is the flight's own record; the body's velocity may already have been changed by the
  // collision.
  const Vec3 dir = velocity_.lengthSquared() > 1e-6f ? velocity_.normalized() : transform().forward();
  if (explosionRadius > 0) {
    explode(point);
  } else if (hit) {
    if (SceneObject* receiver = launcher::damageReceiver(*hit); receiver && hurts(*receiver))
      launcher::sendDamage(*receiver, shotDamage_, owner_);
    // The push needs no tag, so an object that cannot be hurt is still shoved.
    if (body && explosionForce > 0) body->addForce(dir * explosionForce, ForceMode::Impulse);
  }
  if (SceneObject* effect = impactEffect.get())
    scene().service<LauncherScene>().acquire(*effect, point, Quat::lookRotation(normal), impactEffectTime);
  transform().setPosition(point);
  if (lingerTime > 0) {
    lingering_ = lingerTime;
    if (Rigidbody* own = object().getComponent<Rigidbody>()) own->velocity = Vec3::zero();
    // The other kinds are already on the kit's list, but a blast never joined it and would not
    // count down its linger.
    if (kind == ProjectileKind::Blast) scene().service<LauncherScene>().fly(*this);
  } else {
    spend();
  }
}

void Projectile::explode(const Vec3& centre) {
  PhysicsScene* physics = scene().findService<PhysicsScene>();
  if (!physics) return;
  // Kept between blasts so that a warm game allocates nothing here.
  static thread_local std::vector<Ref<Collider>> found;
  found.clear();
  physics->overlapSphere(centre, explosionRadius, found);
  SceneObject* hurt[kMaxBlastVictims];
  float reach[kMaxBlastVictims];  // from the centre to the nearest of each victim's colliders
  Rigidbody* pushed[kMaxBlastVictims];
  int hurtCount = 0, pushedCount = 0;
  for (const Ref<Collider>& r : found) {
    Collider* c = r.get();
    if (!c) continue;
    SceneObject* receiver = launcher::damageReceiver(c->object());
    if (receiver && hurts(*receiver)) {
      const float d = distance(launcher::nearestPoint(*c, centre), centre);
      // The index equals hurtCount when the receiver is new. An object with several colliders is
      // hurt once, by its nearest: at distances 3 and 1 it keeps 1.
      const auto seen = std::find(hurt, hurt + hurtCount, receiver) - hurt;
      if (seen < hurtCount) {
        reach[seen] = std::min(reach[seen], d);
      } else if (hurtCount < kMaxBlastVictims) {
        reach[hurtCount] = d;
        hurt[hurtCount++] = receiver;
      }
    }
    if (Rigidbody* b = c->attachedRigidbody(); b && pushedCount < kMaxBlastVictims &&
                                               std::find(pushed, pushed + pushedCount, b) == pushed + pushedCount)
      pushed[pushedCount++] = b;
  }
  // Hurt first, then push: a receiver may die and take its body with it.
  Ref<SceneObject> victims[kMaxBlastVictims];
  // Damage may run code that sets off another blast, which would refill `found`; the loops below
  // therefore read only these local arrays.
  for (int i = 0; i < hurtCount; ++i) victims[i] = Ref<SceneObject>(*hurt[i]);
  Ref<Rigidbody> bodies[kMaxBlastVictims];
  for (int i = 0; i < pushedCount; ++i) bodies[i] = Ref<Rigidbody>(*pushed[i]);
  for (int i = 0; i < hurtCount; ++i) {
    SceneObject* v = victims[i].get();
    if (!v) continue;
    // With a radius of 4 and 20 damage, a victim 1 away gets a share of 0.75, so 15. An amount
    // that rounds to 0 is not sent.
    const float share = std::clamp(1.0f - reach[i] / explosionRadius, 0.0f, 1.0f);
    const int amount = static_cast<int>(std::lround(static_cast<float>(shotDamage_) * share));
    if (amount > 0) launcher::sendDamage(*v, amount, owner_);
  }
  if (explosionForce > 0)
    for (int i = 0; i < pushedCount; ++i)
      if (Rigidbody* b = bodies[i].get()) b->addExplosionForce(explosionForce, centre, explosionRadius, 1.0f, ForceMode::Impulse);
}

// The state is cleared before the release, since from then on the copy may be handed to another
// shot; nothing should touch this flight after the call.
void Projectile::spend() {
  flying_ = false;
  lingering_ = -1;
  if (Rigidbody* body = object().getComponent<Rigidbody>()) body->velocity = Vec3::zero();
  scene().service<LauncherScene>().release(object());
}

MF_DESCRIBE(Projectile) {
  t.field("kind", &Projectile::kind)
      .field("damage", &Projectile::damage)
      .field("speed", &Projectile::speed)
      .field("range", &Projectile::range)
      .field("turnRate", &Projectile::turnRate)
      .field("explosionRadius", &Projectile::explosionRadius)
      .field("explosionForce", &Projectile::explosionForce)
      .field("lingerTime", &Projectile::lingerTime)
      .field("impactEffect", &Projectile::impactEffect)
      .field("impactEffectTime", &Projectile::impactEffectTime);
}

}  // namespace mf
