#pragma once
// SweepGuard: keeps a fast body from tunnelling. At speed a body moves further in a step than the
// depth at which contacts can still push it back out of a thin wall, and a sphere swept from its
// centre misses the corners of a long body. The guard sweeps the body's whole box along the coming
// step and takes away the part of the velocity that would carry it past the first static or
// kinematic surface. Kits that drive bodies (cars, aircraft) call it just before Bullet steps.
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace mf::detail {

// Whether `o` is the body itself, its trigger compound or another contact-free object.
bool sweepIgnores(const btCollisionObject& o, const btRigidBody& self);
// The broadphase group and mask of `self`, for queries that should see what it collides with.
void filterLike(const btRigidBody& self, int& group, int& mask);

class SweepGuard {
public:
  // Fits the swept box to the body's shape; call again when the shape changes.
  void fit(const btRigidBody& body);
  void apply(btCollisionWorld& world, btRigidBody& body, float dt) const;

private:
  std::unique_ptr<btBoxShape> shape_;
  btVector3 centre_{0, 0, 0};
};

}  // namespace mf::detail
