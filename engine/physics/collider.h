#pragma once
// Colliders give an object a shape for the physics world. A collider joins the compound shape of
// the nearest body on its own object or an ancestor; with no body above it, it is a static
// collider. A trigger collider does not push anything: it reports overlaps as trigger events.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/list.h"
#include "engine/core/math.h"
#include "engine/reflect/codec.h"

namespace mf {

class Rigidbody;
namespace detail {
struct ColliderRec;
class PhysicsWorld;
}  // namespace detail

enum class Axis { X, Y, Z };

// The shape a collider asks for, in its object's local units; the physics world scales it.
struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule, Mesh } kind = Kind::Box;
  Vec3 size;          // box: full size
  float radius = 0;   // sphere, capsule
  float height = 0;   // capsule: end to end, caps included
  Axis axis = Axis::Y;
  const List<Vec3>* vertices = nullptr;  // mesh
  const List<int>* triangles = nullptr;  // mesh: three vertex indices per triangle
  std::uint32_t revision = 0;            // mesh: bumped by MeshCollider::setMesh
  std::size_t vertexCount = 0, indexCount = 0;  // mesh: sizes when described
};

class Collider : public Component {
  MF_COMPONENT(Collider, Component)
public:
  bool isTrigger = false;
  Vec3 center;  // offset of the shape in the object's local space

  virtual ShapeDesc shape() const = 0;
  // The body this collider moves with, or nullptr for a static collider. Known from the physics
  // step after the collider was enabled.
  Rigidbody* attachedRigidbody() const;

protected:
  Collider() = default;
  void onEnable() override;
  void onDisable() override;

private:
  friend class detail::PhysicsWorld;
  detail::ColliderRec* rec_ = nullptr;  // engine-owned; never copied
  std::uint64_t order_ = 0;             // registration order in its scene, for stable event order
};

class BoxCollider : public Collider {
  MF_COMPONENT(BoxCollider, Collider)
public:
  Vec3 size = Vec3::one();
  ShapeDesc shape() const override;
};

class SphereCollider : public Collider {
  MF_COMPONENT(SphereCollider, Collider)
public:
  float radius = 0.5f;
  ShapeDesc shape() const override;
};

class CapsuleCollider : public Collider {
  MF_COMPONENT(CapsuleCollider, Collider)
public:
  float radius = 0.5f;
  float height = 2.0f;
  Axis direction = Axis::Y;
  ShapeDesc shape() const override;
};

// A static triangle mesh. It suits level geometry and kinematic bodies; a dynamic body leaves it
// out of its shape. Edit the mesh through setMesh so the physics world sees the change.
class MeshCollider : public Collider {
  MF_COMPONENT(MeshCollider, Collider)
public:
  List<Vec3> vertices;
  List<int> triangles;
  void setMesh(List<Vec3> newVertices, List<int> newTriangles);
  ShapeDesc shape() const override;

private:
  std::uint32_t revision_ = 0;
};

}  // namespace mf

MF_ENUM(mf::Axis, "X", "Y", "Z");
