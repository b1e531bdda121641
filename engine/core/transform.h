#pragma once
// Transform: an object's place in the hierarchy and in space. Local values are stored; world
// values are cached and recomputed lazily when the object or one of its ancestors moves.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace mf {

class SceneObject;

class Transform {
public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *owner_; }

  // Hierarchy
  Transform* parent() const { return parent_; }
  // Re-parents; by default the world pose is kept. nullptr makes the object a root.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Throws MissingReference when out of range.
  Transform& child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Finds a descendant by name, or by a path of names separated by '/'.
  Transform* find(std::string_view path) const;
  Transform& root();
  int siblingIndex() const;
  bool isChildOf(const Transform& ancestor) const;

  // Local pose
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.eulerDegrees(); }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& r);
  void setLocalScale(const Vec3& s);
  void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(Quat::fromEulerDegrees(degrees)); }

  // World pose
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return rotation().eulerDegrees(); }
  void setPosition(const Vec3& p);
  void setRotation(const Quat& r);
  void setEulerAngles(const Vec3& degrees) { setRotation(Quat::fromEulerDegrees(degrees)); }
  void setPositionAndRotation(const Vec3& p, const Quat& r);

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  void translate(const Vec3& delta, bool worldSpace = false);
  void rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  void lookAt(const Vec3& target, const Vec3& up = Vec3::up());

  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(const Vec3& world) const { return rotation().conjugate() * world; }
  Mat4 localToWorld() const;

  // Counts the changes of the world pose: it moves on when this transform or an ancestor is moved,
  // turned, scaled or re-parented. Engine parts that mirror poses (physics, rendering) keep the
  // value they last saw and read the pose again only when it differs.
  std::uint32_t version() const { return version_; }

private:
  friend class SceneObject;
  friend class Scene;
  void markDirty();
  void refreshWorld() const;
  void detach();

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one();
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  mutable Vec3 worldScale_ = Vec3::one();
  mutable bool dirty_ = false;
  std::uint32_t version_ = 0;
};

}  // namespace mf
