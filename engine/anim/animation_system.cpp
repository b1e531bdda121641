#include "engine/anim/animation_system.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/enabled_list.h"
#include "engine/anim/legacy_animation.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/rolling_wheels.h"
#include "engine/anim/ui_rotation_tween.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace mf {
namespace {

// Each component is advanced under the dispatcher, so an empty reference met by an event's
// receiver ends that step only.
template <typename T>
void advanceAll(Scene& scene, float dt) {
  // A copy, since an event may enable or disable components; kept between frames.
  static thread_local std::vector<Ref<T>> list;
  list = EnabledList<T>::of(scene);
  for (const Ref<T>& r : list) {
    T* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    scene.dispatch(*c, "animate", [&] {
      if constexpr (requires { c->simulate(dt); }) c->simulate(dt);
      else c->advance(dt);
    });
  }
}

}  // namespace

void AnimationSystem::animate(World& world, float dt) {
  if (dt <= 0) return;
  Scene& scene = world.scene();
  advanceAll<Animator>(scene, dt);
  advanceAll<LegacyAnimation>(scene, dt);
  advanceAll<UIRotationTween>(scene, dt);
  advanceAll<ParticleSystem>(scene, dt);
  advanceAll<RollingWheels>(scene, dt);
}

void anim::install(World& world) {
  // Registered by name for scene files, even where no code names them.
  (void)Animator::staticType();
  (void)LegacyAnimation::staticType();
  (void)UIRotationTween::staticType();
  (void)ParticleSystem::staticType();
  (void)RollingWheels::staticType();
  if (!world.findSystem<AnimationSystem>()) world.addSystem(std::make_unique<AnimationSystem>());
}

}  // namespace mf
