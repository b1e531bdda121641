#pragma once
// AnimationSystem: advances every enabled Animator, LegacyAnimation, UIRotationTween and
// ParticleSystem once per frame in the animation step, on scaled game time: a time scale of 0
// freezes them all, events included.
#include "engine/core/system.h"

namespace mf {

class AnimationSystem final : public System {
public:
  void animate(World& world, float dt) override;
};

namespace anim {
// Adds the animation system to the world (once).
void install(World& world);
}  // namespace anim

}  // namespace mf
