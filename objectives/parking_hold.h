#pragma once
// The holding protocol that every parking zone shares: an accepted body entering shows the wait
// bar empty, each physics step it stays fills the bar a little, and leaving before the bar is full
// empties and hides it again. A zone whose own box collider is off has completed: it ignores the
// exit that switching the collider off sends, so the finished bar keeps its fill.
#include <string_view>

#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace mf {
class Behaviour;
class Collider;
class Rigidbody;
}  // namespace mf

namespace parking {

// Fill per holding step: the slow zones take 201 steps, the quick ones 67.
inline constexpr float kFill = 0.005f;
inline constexpr float kQuickFill = 0.015f;
// How long the parked result is shown before the zone's delayed step.
inline constexpr float kNextDelay = 7.0f;

// A component that the object must carry; without it the step ends, like any missing reference.
template <typename T>
T& on(const mf::SceneObject& o) {
  return mf::Ref<T>(o.getComponent<T>()).require();
}

// The object carrying `other` has `tag` (the body's root is not asked) and `zone` is still open.
bool accepts(const mf::Behaviour& zone, const mf::Collider& other, std::string_view tag);
// Entry: the wait bar shows, empty.
void enter(mf::SceneObject& waitbar);
// Holding step: the bar grows by `step`; true when it is full.
bool fill(mf::SceneObject& waitbar, float step);
// Exit: the bar empties, then hides.
void leave(mf::SceneObject& waitbar);
// Completion: the zone's own box collider goes off, so it hears nothing more.
void close(mf::Behaviour& zone);

// The root object of the body that `other` belongs to.
mf::SceneObject& rootOf(const mf::Collider& other);
// The object's own rigid body, else the first one among its children; nullptr if none.
mf::Rigidbody* bodyOf(const mf::SceneObject& o);
// Back to the parent's origin: no offset, no turn, unit scale.
void resetPose(mf::SceneObject& o);
void setActiveAll(const mf::List<mf::Ref<mf::SceneObject>>& objects, bool active);

}  // namespace parking
