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

// A collider's settings are read and written through its accessors: the physics world leaves a
// settled static collider alone until one of them (or its object's pose or layer) changes, so a
// city of hundreds costs nothing while it stands still.
class Collider : public Component {
  MF_COMPONENT(Collider, Component)
public:
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  // Offset of the shape in the object's local space.
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center);

  virtual ShapeDesc shape() const = 0;
  // The body this collider moves with, or nullptr for a static collider. Known from the physics
  // step after the collider was enabled.
  Rigidbody* attachedRigidbody() const;

  void fieldsEdited() override { changed(); }

protected:
  Collider() = default;
  void onEnable() override;
  void onDisable() override;
  // Tells the physics world that this collider's shape or flags differ from what it was given.
  void changed();

private:
  friend class detail::PhysicsWorld;
  bool isTrigger_ = false;
  Vec3 center_;
  detail::ColliderRec* rec_ = nullptr;  // engine-owned; never copied
  std::uint64_t order_ = 0;             // registration order in its scene, for stable event order
};

class BoxCollider : public Collider {
  MF_COMPONENT(BoxCollider, Collider)
public:
  // Full size.
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& size);
  ShapeDesc shape() const override;

private:
  Vec3 size_ = Vec3::one();
};

class SphereCollider : public Collider {
  MF_COMPONENT(SphereCollider, Collider)
public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  ShapeDesc shape() const override;

private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
  MF_COMPONENT(CapsuleCollider, Collider)
public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  // End to end, caps included.
  float height() const { return height_; }
  void setHeight(float height);
  Axis direction() const { return direction_; }
  void setDirection(Axis direction);
  ShapeDesc shape() const override;

private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

// A static triangle mesh. It suits level geometry and kinematic bodies; a dynamic body leaves it
// out of its shape.
class MeshCollider : public Collider {
  MF_COMPONENT(MeshCollider, Collider)
public:
  const List<Vec3>& vertices() const { return vertices_; }
  // Three vertex indices per triangle.
  const List<int>& triangles() const { return triangles_; }
  void setMesh(List<Vec3> newVertices, List<int> newTriangles);
  ShapeDesc shape() const override;
  // A list written by name may keep its length, so the mesh is taken as new whatever was written.
  void fieldsEdited() override;

private:
  List<Vec3> vertices_;
  List<int> triangles_;
  std::uint32_t revision_ = 0;
};

}  // namespace mf

MF_ENUM(mf::Axis, "X", "Y", "Z");
