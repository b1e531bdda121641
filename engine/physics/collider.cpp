#include "engine/physics/collider.h"

#include "engine/physics/detail/physics_world.h"
#include "engine/physics/physics_scene.h"
#include "engine/reflect/describe.h"

namespace mf {

MF_DESCRIBE(Collider) {
  t.field("isTrigger", &Collider::isTrigger);
  t.field("center", &Collider::center);
}

MF_DESCRIBE(BoxCollider) { t.field("size", &BoxCollider::size); }

MF_DESCRIBE(SphereCollider) { t.field("radius", &SphereCollider::radius); }

MF_DESCRIBE(CapsuleCollider) {
  t.field("radius", &CapsuleCollider::radius);
  t.field("height", &CapsuleCollider::height);
  t.field("direction", &CapsuleCollider::direction);
}

MF_DESCRIBE(MeshCollider) {
  t.field("vertices", &MeshCollider::vertices);
  t.field("triangles", &MeshCollider::triangles);
}

void Collider::onEnable() { scene().service<PhysicsScene>().world().addCollider(*this); }

void Collider::onDisable() {
  if (auto* physics = scene().findService<PhysicsScene>()) physics->world().removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  auto* physics = scene().findService<PhysicsScene>();
  return physics ? physics->world().attachedBody(*this) : nullptr;
}

ShapeDesc BoxCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Box;
  d.size = size;
  return d;
}

ShapeDesc SphereCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Sphere;
  d.radius = radius;
  return d;
}

ShapeDesc CapsuleCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Capsule;
  d.radius = radius;
  d.height = height;
  d.axis = direction;
  return d;
}

void MeshCollider::setMesh(List<Vec3> newVertices, List<int> newTriangles) {
  vertices = std::move(newVertices);
  triangles = std::move(newTriangles);
  ++revision_;
}

ShapeDesc MeshCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Mesh;
  d.vertices = &vertices;
  d.triangles = &triangles;
  d.revision = revision_;
  d.vertexCount = vertices.size();
  d.indexCount = triangles.size();
  return d;
}

}  // namespace mf
