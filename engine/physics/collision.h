#pragma once
// What the physics callbacks and queries hand to game code. Everything here is a plain value or a
// Ref, so a record may be kept past the callback without dangling.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace mf {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
  Vec3 point;
  Vec3 normal;       // points from the other collider towards the receiver
  float separation = 0;  // negative while the two overlap
};

// The argument of Behaviour::onCollisionEnter, seen from the receiving side.
struct Collision {
  Ref<Collider> collider;    // the other collider
  Ref<Rigidbody> rigidbody;  // the body the other collider belongs to; empty for a static collider
  Ref<SceneObject> object;   // the other collider's object
  Vec3 relativeVelocity;     // the other side's velocity minus the receiver's
  std::vector<ContactPoint> contacts;
};

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
};

}  // namespace mf
