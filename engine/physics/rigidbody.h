#pragma once
// Rigidbody: makes its object, and the colliders on it and below it, one simulated body.
// A dynamic body is moved by the physics step and writes its pose to the transform; a kinematic
// body follows its transform and pushes dynamic bodies out of its way. Fields may be changed at
// any time, also directly; the next physics step applies them.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/codec.h"

namespace mf {

class SceneObject;
namespace detail {
struct BodyRec;
class PhysicsWorld;
}  // namespace detail

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
// Every continuous mode sweeps the body's core sphere along its motion, so fast bodies do not
// tunnel through thin walls; Discrete tests only the end positions of each step.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

class Rigidbody : public Component {
  MF_COMPONENT(Rigidbody, Component)
public:
  float mass = 1.0f;
  float drag = 0.0f;          // per second: each step scales the velocity by 1 / (1 + drag * dt)
  float angularDrag = 0.05f;  // the same for the angular velocity
  bool useGravity = true;
  bool isKinematic = false;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
  Vec3 velocity;         // world units per second
  Vec3 angularVelocity;  // radians per second, world axes

  // Forces act over the next physics step: Force and Acceleration spread over the step, Impulse
  // and VelocityChange apply at its start. Acceleration and VelocityChange ignore the mass.
  // Kinematic bodies ignore forces.
  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  // A push away from `centre` (lowered by `upwardModifier` along the world up axis, which lifts
  // the body), of `strength` at the centre falling linearly to 0 at `radius` and beyond (a
  // radius of 0 or less: no falloff). Measured to the body's position; it adds no spin.
  void addExplosionForce(float strength, const Vec3& centre, float radius, float upwardModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void sleep();
  void wakeUp();
  bool isSleeping() const { return sleeping_; }

protected:
  void onEnable() override;
  void onDisable() override;

private:
  friend class detail::PhysicsWorld;
  enum class SleepRequest : unsigned char { None, Sleep, Wake };
  // Accumulated until the next step; engine state, never copied.
  Vec3 pendingForce_, pendingImpulse_, pendingVelocityChange_;
  Vec3 pendingTorque_, pendingTorqueImpulse_, pendingSpinChange_, pendingAngularAcceleration_;
  SleepRequest sleepRequest_ = SleepRequest::None;
  bool sleeping_ = false;
  detail::BodyRec* rec_ = nullptr;
};

// The bodies of `root` and of its active descendants, in hierarchy order.
std::vector<Rigidbody*> rigidbodiesInChildren(SceneObject& root);

}  // namespace mf

MF_ENUM(mf::ForceMode, "Force", "Acceleration", "Impulse", "VelocityChange");
MF_ENUM(mf::CollisionDetectionMode, "Discrete", "Continuous", "ContinuousDynamic", "ContinuousSpeculative");
