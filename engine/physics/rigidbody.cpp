/*
 * Collects what game code asks of a body and leaves acting on it to PhysicsWorld, a friend that
 * can read the pending fields. Forces and torques are summed by mode, so repeated calls add up,
 * while a later sleep or wake request replaces the earlier one. Enabling adds the body to the
 * scene's world and disabling removes it.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/physics_scene.h"
#include "engine/reflect/describe.h"

namespace mf {

MF_DESCRIBE(Rigidbody) {
  t.field("mass", &Rigidbody::mass);
  t.field("drag", &Rigidbody::drag);
  t.field("angularDrag", &Rigidbody::angularDrag);
  t.field("useGravity", &Rigidbody::useGravity);
  t.field("isKinematic", &Rigidbody::isKinematic);
  t.field("collisionDetectionMode", &Rigidbody::collisionDetectionMode);
  t.field("velocity", &Rigidbody::velocity);
  t.field("angularVelocity", &Rigidbody::angularVelocity);
  t.method("sleep", &Rigidbody::sleep);
  t.method("wakeUp", &Rigidbody::wakeUp);
}

void Rigidbody::onEnable() { scene().service<PhysicsScene>().world().addBody(*this); }

void Rigidbody::onDisable() {
  if (auto* physics = scene().findService<PhysicsScene>()) physics->world().removeBody(*this);
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    // Stored as a force using the mass at the time of the call: mass 2 and acceleration 3 add 6.
    case ForceMode::Acceleration: pendingForce_ += force * std::max(mass, 1e-6f); break;
    case ForceMode::Impulse: pendingImpulse_ += force; break;
    case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
  }
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pendingTorque_ += torque; break;
    case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
    case ForceMode::Impulse: pendingTorqueImpulse_ += torque; break;
    case ForceMode::VelocityChange: pendingSpinChange_ += torque; break;
  }
}

void Rigidbody::addExplosionForce(float strength, const Vec3& centre, float radius, float upwardModifier,
                                  ForceMode mode) {
  const Vec3 at = transform().position();
  // Only the direction uses the lowered source; distance and falloff use the given centre. With
  // strength 100, radius 10, upwardModifier 3 and a body 4 units to the side, the falloff is 0.6
  // and the direction (0.8, 0.6), which adds 48 sideways and 36 up.
  const Vec3 source = centre - Vec3::up() * upwardModifier;
  const float d = distance(at, centre);
  if (radius > 0 && d >= radius) return;
  const float falloff = radius > 0 ? 1.0f - d / radius : 1.0f;
  Vec3 dir = at - source;
  // A body exactly at the source has no direction to normalise, so it goes straight up.
  dir = dir.lengthSquared() > 0 ? dir.normalized() : Vec3::up();
  addForce(dir * (strength * falloff), mode);
}

void Rigidbody::sleep() { sleepRequest_ = SleepRequest::Sleep; }

void Rigidbody::wakeUp() {
  sleepRequest_ = SleepRequest::Wake;
  sleeping_ = false;
}

std::vector<Rigidbody*> rigidbodiesInChildren(SceneObject& root) {
  std::vector<Rigidbody*> out;
  auto walk = [&](auto& self, SceneObject& o) -> void {
    for (Rigidbody* b : o.getComponents<Rigidbody>()) out.push_back(b);
    // An inactive child cuts off its whole subtree; root itself is taken without that test.
    for (Transform* child : o.transform().children())
      if (child->object().activeInHierarchy()) self(self, child->object());
  };
  walk(walk, root);
  return out;
}

}  // namespace mf
