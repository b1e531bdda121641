#pragma once
// Finding what to shoot at: the nearest visible object with a target tag in a cone, for auto-aim
// and for missiles.
#include <span>
#include <string>

#include "engine/core/math.h"

namespace mf {

class Collider;
class Scene;
class SceneObject;

namespace launcher {

// The point to aim at on `target`: the centre of its first collider, or its position.
Vec3 aimPoint(const SceneObject& target);

// The point of collider `c` nearest to `p` (its centre for a mesh): what a blast reaches first. A
// blast beside a tall building reaches its wall long before its middle.
Vec3 nearestPoint(const Collider& c, const Vec3& p);

struct AimQuery {
  Vec3 origin;
  Vec3 forward;           // unit
  float range = 60;
  float maxAngle = 180;   // degrees off `forward`
  bool mustSee = true;    // nothing but the target (or the shooter) in the way
  const SceneObject* shooter = nullptr;  // its own colliders never block the view
};

// The nearest match, or null.
SceneObject* nearestTarget(Scene& scene, std::span<const std::string> tags, const AimQuery& q);

// True when `o` is `root` or lies below it.
bool within(const SceneObject& o, const SceneObject* root);

}  // namespace launcher
}  // namespace mf
