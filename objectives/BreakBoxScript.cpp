#include "objectives/BreakBoxScript.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

using namespace mf;

MF_DESCRIBE(BreakBoxScript) {
  t.field("breakedBox", &BreakBoxScript::breakedBox);
  t.method("Break", &BreakBoxScript::Break).method("ApplyDamage", &BreakBoxScript::ApplyDamage);
}

void BreakBoxScript::Break() {
  // A box hit by two shots in one step breaks once.
  if (object().isDestroyed()) return;
  const Vec3 at = transform().position();
  SceneObject& pieces = scene().instantiate(*breakedBox, at, transform().rotation());
  // The template waits inactive in the scene; its copy is the box that flies apart.
  pieces.setActive(true);
  for (Rigidbody* rb : rigidbodiesInChildren(pieces))
    rb->addExplosionForce(kBurstForce, at, kBurstRadius, 0.0f, ForceMode::Force);
  scene().destroy(object());
}

void BreakBoxScript::ApplyDamage(int, Ref<SceneObject>) { Break(); }
