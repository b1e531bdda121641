#pragma once
// Builds the Bullet shape for a collider's description at a world scale.
#include <memory>
#include <string>

#include <btBulletCollisionCommon.h>

#include "engine/physics/collider.h"

namespace mf::detail {

struct BuiltShape {
  std::unique_ptr<btTriangleMesh> mesh;      // the triangles a mesh shape points into
  std::unique_ptr<btCollisionShape> shape;   // null when the description is unusable
  std::string error;                         // why, in that case
};

BuiltShape buildShape(const ShapeDesc& desc, const Vec3& scale);

// True when the two descriptions give the same shape.
bool sameShape(const ShapeDesc& a, const ShapeDesc& b);

}  // namespace mf::detail
