/*
 * Connects colliders to the scene's physics world: enabling registers them, disabling removes
 * them, and setters report edits in between. Each setter stores its value first and then calls
 * changed(), which passes the collider to the world. The concrete classes differ mainly in
 * shape(), which describes their current fields in local units.
 */
#include "engine/physics/collider.h"

#include "engine/physics/detail/physics_world.h"
#include "engine/physics/physics_scene.h"
#include "engine/reflect/describe.h"

namespace mf {

// Described fields point straight at the private members, so writing through them bypasses the
// setters; fieldsEdited() is what reports such a write.
MF_DESCRIBE(Collider) {
  t.field("isTrigger", &Collider::isTrigger_);
  t.field("center", &Collider::center_);
}

MF_DESCRIBE(BoxCollider) { t.field("size", &BoxCollider::size_); }

MF_DESCRIBE(SphereCollider) { t.field("radius", &SphereCollider::radius_); }

MF_DESCRIBE(CapsuleCollider) {
  t.field("radius", &CapsuleCollider::radius_);
  t.field("height", &CapsuleCollider::height_);
  t.field("direction", &CapsuleCollider::direction_);
}

MF_DESCRIBE(MeshCollider) {
  t.field("vertices", &MeshCollider::vertices_);
  t.field("triangles", &MeshCollider::triangles_);
}

void Collider::onEnable() { scene().service<PhysicsScene>().world().addCollider(*this); }

void Collider::onDisable() {
  // Unlike onEnable, this accepts a scene with no physics service, where there is nothing to be
  // removed from.
  if (auto* physics = scene().findService<PhysicsScene>()) physics->world().removeCollider(*this);
}

void Collider::changed() {
  // Without a record the world is not told, and nothing is lost: the new value is already in the
  // field, and shape() reads the fields afresh.
  if (rec_) scene().service<PhysicsScene>().world().colliderChanged(*this);
}

void Collider::setTrigger(bool trigger) {
  isTrigger_ = trigger;
  changed();
}

void Collider::setCenter(const Vec3& center) {
  center_ = center;
  changed();
}

void BoxCollider::setSize(const Vec3& size) {
  size_ = size;
  changed();
}

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  changed();
}

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  changed();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  changed();
}

void CapsuleCollider::setDirection(Axis direction) {
  direction_ = direction;
  changed();
}

Rigidbody* Collider::attachedRigidbody() const {
  auto* physics = scene().findService<PhysicsScene>();
  // With no physics service the answer is nullptr, the same as for a static collider.
  return physics ? physics->world().attachedBody(*this) : nullptr;
}

ShapeDesc BoxCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Box;
  d.size = size_;
  return d;
}

ShapeDesc SphereCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Sphere;
  d.radius = radius_;
  return d;
}

ShapeDesc CapsuleCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Capsule;
  d.radius = radius_;
  d.height = height_;
  d.axis = direction_;
  return d;
}

void MeshCollider::setMesh(List<Vec3> newVertices, List<int> newTriangles) {
  vertices_ = std::move(newVertices);
  triangles_ = std::move(newTriangles);
  // The revision must rise before changed() is called. Replacing three vertices with three others
  // leaves the list addresses and counts equal, so only this number shows that the mesh is new.
  ++revision_;
  changed();
}

void MeshCollider::fieldsEdited() {
  ++revision_;
  changed();
}

ShapeDesc MeshCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Mesh;
  // The description borrows the lists instead of copying them, so it must not outlive the
  // collider. Later edits show through the pointers, while the revision and counts stay as they
  // were at this call.
  d.vertices = &vertices_;
  d.triangles = &triangles_;
  d.revision = revision_;
  d.vertexCount = vertices_.size();
  d.indexCount = triangles_.size();
  return d;
}

}  // namespace mf
