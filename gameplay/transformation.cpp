/*
 * Runs a body-change effect in stages. Enabling it plays the object's own animation; newtransform
 * shows p1 and schedules wait, which starts the "animal" state and shows p2 one second later.
 * Disabling it restores the starting state for the next run.
 */
#include "gameplay/transformation.h"

#include "engine/anim/animator.h"
#include "engine/anim/legacy_animation.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace {
// Turns a missing component into an error that names the object's path.
mf::LegacyAnimation& ownAnimation(mf::SceneObject& o) {
  if (auto* a = o.getComponent<mf::LegacyAnimation>()) return *a;
  throw mf::MissingReference(o.path() + " has no LegacyAnimation");
}
}  // namespace

void transformation::onEnable() {
  mf::LegacyAnimation& animation = ownAnimation(object());
  animation.setEnabled(true);
  // A switched-off clip would resume where it stopped; each change of body plays it from the start.
  animation.play();
}

void transformation::newtransform() {
  p1->setActive(true);
  invoke(&transformation::wait, 1.0f);
}

void transformation::wait() {
  auto* animator = anim->getComponent<mf::Animator>();
  if (!animator) throw mf::MissingReference(anim->path() + " has no Animator");
  animator->play("animal");
  p2->setActive(true);
}

// The animation is switched off along with both bursts, and the scales return to their starting
// values: s1 at full size, s2 at nothing.
void transformation::onDisable() {
  p1->setActive(false);
  p2->setActive(false);
  ownAnimation(object()).setEnabled(false);
  s1->transform().setLocalScale(mf::Vec3::one());
  s2->transform().setLocalScale(mf::Vec3::zero());
}

MF_DESCRIBE(transformation) {
  t.field("p1", &transformation::p1)
      .field("p2", &transformation::p2)
      .field("anim", &transformation::anim)
      .field("s1", &transformation::s1)
      .field("s2", &transformation::s2);
  t.method("newtransform", &transformation::newtransform).method("wait", &transformation::wait);
}
