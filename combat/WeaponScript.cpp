#include "combat/WeaponScript.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

void WeaponScript::update() {
  if (!activated) return;
  mf::Vec3 e = transform().localEulerAngles();
  e.z += rotationSpeed * time().deltaTime;
  transform().setLocalEulerAngles(e);
}

void WeaponScript::onCollisionEnter(mf::Collision&) {
  if (auto* body = object().getComponent<mf::Rigidbody>()) {
    body->sleep();
    body->collisionDetectionMode = mf::CollisionDetectionMode::ContinuousSpeculative;
  }
  activated = false;
  struck_ = true;
  explosion->setActive(true);
}

// A projectile taken again from its launcher's pool flies as a new one: spinning, the explosion of
// its last strike hidden.
void WeaponScript::onEnable() {
  if (!struck_) return;
  struck_ = false;
  activated = true;
  if (mf::SceneObject* e = explosion.get()) e->setActive(false);
}

MF_DESCRIBE(WeaponScript) {
  t.field("activated", &WeaponScript::activated)
      .field("rotationSpeed", &WeaponScript::rotationSpeed)
      .field("explosion", &WeaponScript::explosion);
}
