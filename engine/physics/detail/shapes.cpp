/*
 * Turns a collider description and a world scale into a Bullet shape, and decides whether two
 * descriptions would give the same one. buildShape() picks a builder by kind, and each builder
 * works the scale into the dimensions it hands to Bullet. Boxes, spheres and capsules clamp their
 * size and so produce a shape for any finite input, while meshes check their data first and may
 * return an error text instead. A mesh shape points into the triangles returned beside it, so both
 * must be kept, and the triangles must go last.
 */
#include "engine/physics/detail/shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/bullet_math.h"

namespace mf::detail {

namespace {

// Lower bound for half extents and radii, so a zero size or scale gives a tiny solid instead of a
// degenerate one.
constexpr float kMinExtent = 1e-4f;
constexpr float kMaxMargin = 0.04f;

Vec3 absolute(const Vec3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
float axisOf(const Vec3& v, Axis a) { return a == Axis::X ? v.x : a == Axis::Y ? v.y : v.z; }

BuiltShape box(const ShapeDesc& d, const Vec3& s) {
  Vec3 half = scale(absolute(d.size), absolute(s)) * 0.5f;
  half = {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)};
  auto shape = std::make_unique<btBoxShape>(toBt(half));
  // Bullet keeps the margin inside the box; a thin box needs a thinner one.
  float smallest = std::min({half.x, half.y, half.z});
  // A half extent of 0.01 gives a margin of 0.005; from 0.08 upwards the cap of 0.04 applies.
  shape->setMargin(std::min(kMaxMargin, smallest * 0.5f));
  return {nullptr, std::move(shape), {}};
}

BuiltShape sphere(const ShapeDesc& d, const Vec3& s) {
  Vec3 a = absolute(s);
  // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 2, 3) becomes
  // 1.5.
  float r = std::max(std::abs(d.radius) * std::max({a.x, a.y, a.z}), kMinExtent);
  return {nullptr, std::make_unique<btSphereShape>(r), {}};
}

BuiltShape capsule(const ShapeDesc& d, const Vec3& s) {
  Vec3 a = absolute(s);
  float along = axisOf(a, d.axis);
  float across = d.axis == Axis::X ? std::max(a.y, a.z) : d.axis == Axis::Y ? std::max(a.x, a.z) : std::max(a.x, a.y);
  float r = std::max(std::abs(d.radius) * across, kMinExtent);
  // The described height includes the round caps, but Bullet wants only the part between them.
  // Height 2 and radius 0.5 leave 1; when the caps use up the height, 0 is left and the capsule
  // acts as a sphere.
  float body = std::max(0.0f, std::abs(d.height) * along - 2 * r);
  std::unique_ptr<btCollisionShape> shape;
  switch (d.axis) {
    case Axis::X: shape = std::make_unique<btCapsuleShapeX>(r, body); break;
    case Axis::Y: shape = std::make_unique<btCapsuleShape>(r, body); break;
    case Axis::Z: shape = std::make_unique<btCapsuleShapeZ>(r, body); break;
  }
  return {nullptr, std::move(shape), {}};
}

BuiltShape mesh(const ShapeDesc& d, const Vec3& s) {
  const auto& v = d.vertices->raw();
  const auto& t = d.triangles->raw();
  if (t.empty()) return {nullptr, nullptr, "the mesh has no triangles"};
  if (t.size() % 3 != 0)
    return {nullptr, nullptr, "triangles holds " + std::to_string(t.size()) + " indices, not a multiple of 3"};
  // Checked before any triangle is added, because the loop below indexes the vertices unchecked.
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i] < 0 || static_cast<std::size_t>(t[i]) >= v.size())
      return {nullptr, nullptr,
              "triangle index " + std::to_string(t[i]) + " at position " + std::to_string(i) + " is outside the " +
                  std::to_string(v.size()) + " vertices"};
  auto triangles = std::make_unique<btTriangleMesh>(true, false);
  for (std::size_t i = 0; i < t.size(); i += 3)
    triangles->addTriangle(toBt(scale(v[t[i]], s)), toBt(scale(v[t[i + 1]], s)), toBt(scale(v[t[i + 2]], s)));
  // The shape keeps a plain pointer to the triangles and does not own them.
  auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
  return {std::move(triangles), std::move(shape), {}};
}

}  // namespace

BuiltShape buildShape(const ShapeDesc& desc, const Vec3& scale) {
  switch (desc.kind) {
    case ShapeDesc::Kind::Box: return box(desc, scale);
    case ShapeDesc::Kind::Sphere: return sphere(desc, scale);
    case ShapeDesc::Kind::Capsule: return capsule(desc, scale);
    case ShapeDesc::Kind::Mesh: return mesh(desc, scale);
  }
  return {};
}

// Compares only the fields that the kind uses. Scale is not part of a description, so a change of
// scale must be detected separately.
bool sameShape(const ShapeDesc& a, const ShapeDesc& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case ShapeDesc::Kind::Box: return a.size == b.size;
    case ShapeDesc::Kind::Sphere: return a.radius == b.radius;
    case ShapeDesc::Kind::Capsule: return a.radius == b.radius && a.height == b.height && a.axis == b.axis;
    case ShapeDesc::Kind::Mesh:
      return a.vertices == b.vertices && a.revision == b.revision && a.vertexCount == b.vertexCount &&
             a.indexCount == b.indexCount;
  }
  return false;
}

}  // namespace mf::detail
