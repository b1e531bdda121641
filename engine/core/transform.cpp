/*
 * Treats the local pose as the source and the world pose as a cache. Local setters mark the
 * subtree dirty, and a world read refreshes the ancestors before this transform. World setters
 * convert into the parent's space and then use the local setters, so they reach markDirty too.
 * Changing parents goes through the scene, which also keeps the list of roots.
 */
#include "engine/core/transform.h"

#include "engine/core/check.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/missing_reference.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace mf {

void Transform::markDirty() {
  // A dirty transform's descendants are all dirty, so the walk can stop at one. Its version has
  // already moved on since its pose was last read, which is all a reader of versions needs.
  if (dirty_) return;
  // Set before watchers are told, so that one reading the pose during the notice recomputes it.
  dirty_ = true;
  ++version_;
  // A watcher reads an object's pose as it starts watching, which leaves it clean, so every
  // later change of that pose passes here.
  if (owner_->watched()) owner_->scene().notifyWatchers(*owner_);
  for (Transform* c : children_) c->markDirty();
}

void Transform::refreshWorld() const {
  // Since markDirty passes the flag down, a clean transform takes its ancestors to be clean and
  // need not climb.
  if (!dirty_) return;
  if (parent_) {
    // The lines below read the parent's cached fields directly, so those must be current first.
    parent_->refreshWorld();
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    // With an unrotated parent at (10,0,0) of scale 2, a local position of (1,0,0) gives (12,0,0).
    worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * scale(parent_->worldScale_, localPosition_);
    // Rotation plays no part here, so the skew of a turned child under an unevenly scaled parent
    // is lost.
    worldScale_ = scale(parent_->worldScale_, localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  markDirty();
}
void Transform::setLocalRotation(const Quat& r) {
  // Unit length is what lets the conjugate stand in for the inverse in the world-to-local
  // conversions.
  localRotation_ = r.normalized();
  markDirty();
}
void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  markDirty();
}

Vec3 Transform::position() const {
  refreshWorld();
  return worldPosition_;
}
Quat Transform::rotation() const {
  refreshWorld();
  return worldRotation_;
}
Vec3 Transform::lossyScale() const {
  refreshWorld();
  return worldScale_;
}

namespace {
Vec3 safeDivide(const Vec3& a, const Vec3& b) {
  // An axis scaled to nothing has no inverse: 6 / 2 gives 3, but 6 / 0 gives 0 instead of
  // infinity, which would spread through later poses.
  auto d = [](float x, float y) { return std::abs(y) > 1e-12f ? x / y : 0.0f; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

void Transform::setPosition(const Vec3& p) {
  if (!parent_) return setLocalPosition(p);
  setLocalPosition(parent_->inverseTransformPoint(p));
}

void Transform::setRotation(const Quat& r) {
  if (!parent_) return setLocalRotation(r);
  // World rotation is parent * local, so the parent's inverse goes on the left.
  setLocalRotation(parent_->rotation().conjugate() * r);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& r) {
  // Both conversions depend only on the parent's pose, so neither call disturbs the other. The
  // second markDirty returns early unless something read the world pose in between.
  setPosition(p);
  setRotation(r);
}

Vec3 Transform::transformPoint(const Vec3& local) const {
  refreshWorld();
  return worldPosition_ + worldRotation_ * scale(worldScale_, local);
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  refreshWorld();
  // Undoes transformPoint in reverse order: offset, rotation, scale. At (10,0,0) with scale 2 and
  // no rotation, (12,0,0) comes back as (1,0,0).
  return safeDivide(worldRotation_.conjugate() * (world - worldPosition_), worldScale_);
}

Mat4 Transform::localToWorld() const {
  refreshWorld();
  return Mat4::trs(worldPosition_, worldRotation_, worldScale_);
}

void Transform::translate(const Vec3& delta, bool worldSpace) {
  // A local delta is turned but not scaled, so its length is in world units either way.
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(const Vec3& eulerDegrees, bool worldSpace) {
  Quat q = Quat::fromEulerDegrees(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own axes.
  if (worldSpace)
    setRotation(q * rotation());
  else
    setLocalRotation(localRotation_ * q);
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
  Vec3 dir = target - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
  if (dir.lengthSquared() < 1e-12f) return;
  setRotation(Quat::lookRotation(dir, up));
}

Transform& Transform::child(int index) const {
  if (index < 0 || index >= childCount())
    throw MissingReference("child " + std::to_string(index) + " of " + owner_->name() + ", which has " +
                           std::to_string(childCount()));
  return *children_[static_cast<std::size_t>(index)];
}

Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // Only direct children are compared, and the first match is final: with two children named
    // "A", "A/B" looks for "B" under the first alone.
    for (Transform* c : at->children_)
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    // "A/B" leaves "B" for the next round. After "A/" nothing is left, so the result is "A"
    // itself.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this transform and counts as not found.
  return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::siblingIndex() const {
  // Roots have no parent list, so their order comes from the scene.
  const auto& list = parent_ ? parent_->children_ : owner_->scene().rootTransforms();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  owner_->scene().reparent(*owner_, parent ? &parent->object() : nullptr, worldPositionStays);
}

void Transform::detach() {
  if (!parent_) return;
  auto& list = parent_->children_;
  // From the back: children are freed last first, so a big parent does not cost a walk per child.
  auto it = std::find(list.rbegin(), list.rend(), this);
  MF_CHECK(it != list.rend(), "a transform is among its parent's children");
  // base() of a reverse iterator points one past its element, hence the step on first. For the
  // last of three children this erases index 2.
  list.erase(std::next(it).base());
  parent_ = nullptr;
}

}  // namespace mf
