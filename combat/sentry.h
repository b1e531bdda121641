#pragma once
// What the three sentries (enemywatch, enemywatch1, trafficwatch) share: the range test over their
// targets, the patrol's stop and go, and the shot through the body's WeaponController.
#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace mf {
class Behaviour;
class SceneObject;
}  // namespace mf

namespace sentry {

// How far a sentry sees unless its level says otherwise; the difficulty curve widens it in the later
// missions.
inline constexpr float kRange = 60.0f;

// The index of the first of targets 0 .. count-1 that is active and nearer than `range` to `self`;
// the order, not the distance, breaks ties. -1 when none is.
int firstInRange(const mf::List<mf::Ref<mf::SceneObject>>& target, int count, const mf::SceneObject& self,
                 float range);
// A patrolling enemy walks its path ("run") with no target in range, and stands ("idle") with one.
void patrol(mf::SceneObject& self, bool standing);
// The player's four bodies, from the level manager on the enemy's objstopass manager.
mf::List<mf::Ref<mf::SceneObject>> playersFor(mf::SceneObject& self);
// The WeaponController's sentry shot: show the current launcher, fire, hide it 0.5 s later.
void fire(mf::SceneObject& self);

}  // namespace sentry
