/*
 * Stateless helpers that act on the object passed in and fetch its components on each call, so the
 * sentry classes keep only their targets and range.
 */
#include "combat/sentry.h"

#include "combat/WeaponController.h"
#include "combat/objstopass.h"
#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/kits/spline/spline_follower.h"
#include "gameplay/levelmanager_KT.h"

namespace sentry {

int firstInRange(const mf::List<mf::Ref<mf::SceneObject>>& target, int count, const mf::SceneObject& self,
                 float range) {
  const mf::Vec3 at = self.transform().position();
  for (int i = 0; i < count; ++i) {
    mf::SceneObject* t = target[i].get();
    // Empty slots and inactive bodies are passed over, and a body at exactly the range does not
    // count. The loop runs to count without consulting the list's length, so callers need that
    // many slots.
    if (t && t->activeInHierarchy() && distance(t->transform().position(), at) < range) return i;
  }
  return -1;
}

void patrol(mf::SceneObject& self, bool standing) {
  auto& path = self.requireComponent<mf::SplineFollower>();
  if (standing) path.pause(0);
  else path.resume();
  if (auto* animator = self.getComponent<mf::Animator>()) animator->play(standing ? "idle" : "run");
}

mf::List<mf::Ref<mf::SceneObject>> playersFor(mf::SceneObject& self) {
  auto& link = self.requireComponent<objstopass>();
  return link.manager->requireComponent<levelmanager_KT>().players;
}

void fire(mf::SceneObject& self) { self.requireComponent<WeaponController>().LaunchWeapon(); }

}  // namespace sentry
