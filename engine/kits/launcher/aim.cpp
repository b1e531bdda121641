/*
 * Picks targets and aim points for the launcher kit. nearestTarget filters tagged objects by
 * distance, then by angle, and only then by a line-of-sight raycast, aiming at the point aimPoint
 * gives. within decides whether a hit collider belongs to the target or to the shooter.
 * nearestPoint stands apart and works on a single collider's shape.
 */
#include "engine/kits/launcher/aim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/kits/launcher/launcher_scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"

namespace mf::launcher {

bool within(const SceneObject& o, const SceneObject* root) {
  // A null root matches nothing, so a query without a shooter treats no hit as the shooter's own.
  if (!root) return false;
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (&t->object() == root) return true;
  return false;
}

Vec3 nearestPoint(const Collider& c, const Vec3& p) {
  const Transform& t = c.object().transform();
  const ShapeDesc s = c.shape();
  // In the collider's own units, about its centre; a box stays a box under the object's scale.
  Vec3 q = t.inverseTransformPoint(p) - c.center();
  // Only shortens: a point already inside the radius stays put, so for a sphere a point inside is
  // its own nearest point.
  auto toRadius = [](Vec3 v, float r) {
    const float len = v.length();
    return len > r ? v * (r / len) : v;
  };
  switch (s.kind) {
    case ShapeDesc::Kind::Box:
      q = {std::clamp(q.x, -0.5f * s.size.x, 0.5f * s.size.x), std::clamp(q.y, -0.5f * s.size.y, 0.5f * s.size.y),
           std::clamp(q.z, -0.5f * s.size.z, 0.5f * s.size.z)};
      break;
    case ShapeDesc::Kind::Sphere:
      q = toRadius(q, s.radius);
      break;
    case ShapeDesc::Kind::Capsule: {
      // Half the distance between the cap centres: height 2 and radius 0.5 give 0.5. A height
      // below the diameter gives 0, which leaves a sphere.
      const float half = std::max(0.0f, 0.5f * s.height - s.radius);
      Vec3 core;  // the nearest point of the segment between the caps' centres
      if (s.axis == Axis::X) core.x = std::clamp(q.x, -half, half);
      else if (s.axis == Axis::Y) core.y = std::clamp(q.y, -half, half);
      else core.z = std::clamp(q.z, -half, half);
      q = core + toRadius(q - core, s.radius);
      break;
    }
    case ShapeDesc::Kind::Mesh:
      // Zero is the collider's centre here, since the centre is added back below.
      q = Vec3::zero();
      break;
  }
  return t.transformPoint(q + c.center());
}

Vec3 aimPoint(const SceneObject& target) {
  if (auto* c = target.getComponentInChildren<Collider>()) return c->object().transform().transformPoint(c->center());
  return target.transform().position();
}

namespace {

bool visible(PhysicsScene& physics, const Vec3& from, const Vec3& to, const SceneObject& target,
             const SceneObject* shooter) {
  Vec3 dir = to - from;
  float left = dir.length();
  // Avoids normalising a near-zero vector when muzzle and aim point coincide.
  if (left < 1e-3f) return true;
  dir = dir / left;
  Vec3 at = from;
  // The shooter's own colliders may stand in the way of its muzzle: look past them.
  for (int tries = 0; tries < 4; ++tries) {
    RaycastHit hit;
    if (!physics.raycast(at, dir, left, hit, ~0u, false, QueryState::AsStepped)) return true;
    const SceneObject* o = hit.collider.get() ? &hit.collider->object() : nullptr;
    // Reaching the target's own collider means nothing stood before it.
    if (!o || within(*o, &target)) return true;
    if (!within(*o, shooter)) return false;
    // Starts the next ray 5 cm beyond the hit so it does not strike the same surface again: a hit
    // at 0.3 with 10 left continues from 0.35 with 9.65 left.
    const float step = hit.distance + 0.05f;
    at = at + dir * step;
    left -= step;
    if (left <= 0) return true;
  }
  // Four hits in a row on the shooter count as a blocked view.
  return false;
}

}  // namespace

SceneObject* nearestTarget(Scene& scene, std::span<const std::string> tags, const AimQuery& q) {
  LauncherScene& kit = scene.service<LauncherScene>();
  PhysicsScene* physics = scene.findService<PhysicsScene>();
  // Comparing cosines avoids an acos per object: 60 degrees needs a dot product of at least 0.5,
  // and 180 accepts every direction.
  const float minCos = std::cos(std::clamp(q.maxAngle, 0.0f, 180.0f) * kDegToRad);
  SceneObject* best = nullptr;
  float bestDistance = q.range;
  for (const std::string& tag : tags) {
    for (const Ref<SceneObject>& r : kit.tagged(tag)) {
      SceneObject* o = r.get();
      if (!o || !o->activeInHierarchy() || o == q.shooter) continue;
      const Vec3 p = aimPoint(*o);
      const Vec3 to = p - q.origin;
      const float d = to.length();
      // bestDistance shrinks with each match, so farther objects never cost a raycast. Among equal
      // distances the first found stays.
      if (d >= bestDistance || d < 1e-3f) continue;
      if (dot(to / d, q.forward) < minCos) continue;
      // Without a physics scene the sight test is skipped and the object counts as seen.
      if (q.mustSee && physics && !visible(*physics, q.origin, p, *o, q.shooter)) continue;
      best = o;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace mf::launcher
