#pragma once
// BreakBoxScript: a crate that bursts into loose pieces when it is broken, leaving whatever it
// held (a coin, a health pack) behind. A weapon's hit breaks it like a call to Break().
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class BreakBoxScript : public mf::Behaviour {
  MF_COMPONENT(BreakBoxScript, mf::Behaviour)
public:
  static constexpr float kBurstForce = 150.0f;
  static constexpr float kBurstRadius = 30.0f;

  mf::Ref<mf::SceneObject> breakedBox;  // template: the broken box, its pieces with rigid bodies

  void Break();
  // What the launchers send to whatever they hit.
  void ApplyDamage(int damage, mf::Ref<mf::SceneObject> attacker);
};
