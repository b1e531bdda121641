#pragma once
// WeaponScript: a spinning projectile (a rocket, a thrown blade) that stops where it strikes and
// shows its explosion there.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class WeaponScript : public mf::Behaviour {
  MF_COMPONENT(WeaponScript, mf::Behaviour)
public:
  bool activated = false;
  float rotationSpeed = 0.0f;  // degrees per second about its own forward axis
  mf::Ref<mf::SceneObject> explosion;

  void update() override;
  void onCollisionEnter(mf::Collision& collision) override;

protected:
  void onEnable() override;

private:
  bool struck_ = false;
};
