/*
 * Steps a world by hand in fixed frames and compares a ParticleSystem's particle count, ageing and
 * playing state with values worked out beforehand. Each test adjusts the effect while its object
 * is inactive, activates it, then advances it through run.
 */
#include "engine/anim/particle_system.h"

#include <gtest/gtest.h>

#include "engine/anim/animation_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace mf {
namespace {

class Particles : public ::testing::Test {
protected:
  Particles() {
    anim::install(world);
    // The component was added before this body ran; switching the object off lets a test set
    // fields before activation starts the effect.
    object.setActive(false);
    fx.emissionRate = 20;
    fx.lifetime = 1;
    fx.startSpeed = 4;
    fx.spreadAngle = 0;
    fx.startSize = 2;
    fx.endSize = 0;
    fx.startColor = {1, 0.5f, 0, 1};
    fx.endColor = {1, 0.5f, 0, 0};
  }
  void run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world.frame(dt);
  }
  // Declared first because the two references below are initialised from it.
  World world;
  SceneObject& object = world.scene().createObject("flame");
  ParticleSystem& fx = object.addComponent<ParticleSystem>();
};

TEST_F(Particles, EmitsAtItsRateAndAgesSizeColourAndPosition) {
  object.transform().setRotation(Quat::fromEulerDegrees(0, 90, 0));  // forward is +X
  object.setActive(true);
  EXPECT_TRUE(fx.isPlaying());
  // Half a second at 20 a second gives 10 particles, two per step.
  run(5, 0.1f);
  ASSERT_EQ(fx.particles().size(), 10u);
  const Particle& oldest = fx.particles().front();
  EXPECT_NEAR(oldest.age, 0.4f, 1e-5f) << "emitted in the first step, aged by the four after";
  // Speed 4 for 0.4 s is 1.6; size and alpha have lost 40 percent.
  EXPECT_NEAR(oldest.position.x, 1.6f, 1e-4f);
  EXPECT_NEAR(oldest.size, 2 * 0.6f, 1e-4f);
  EXPECT_NEAR(oldest.color.a, 0.6f, 1e-4f);
  run(20, 0.1f);
  EXPECT_NEAR(static_cast<float>(fx.particles().size()), 20.0f, 1.0f) << "a steady state of rate × lifetime";
}

TEST_F(Particles, StopLetsParticlesDieAndABurstEmitsAtOnce) {
  fx.playOnAwake = false;
  fx.burst = 15;
  fx.emissionRate = 0;
  object.setActive(true);
  EXPECT_FALSE(fx.isPlaying());
  fx.play();
  // The burst is emitted inside play, before any frame runs.
  EXPECT_EQ(fx.particles().size(), 15u);
  fx.stop();
  EXPECT_FALSE(fx.isPlaying());
  run(5, 0.1f);
  EXPECT_EQ(fx.particles().size(), 15u) << "stopped emitting, still in flight";
  run(6, 0.1f);
  EXPECT_TRUE(fx.particles().empty());
}

TEST_F(Particles, ANonLoopingEffectEndsAfterItsDurationAndLastParticle) {
  fx.loop = false;
  fx.duration = 0.5f;
  object.setActive(true);
  run(5, 0.1f);
  EXPECT_FALSE(fx.isEmitting());
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_EQ(fx.particles().size(), 10u);
  // Another 1.1 s outlasts the youngest particle's one second.
  run(11, 0.1f);
  EXPECT_FALSE(fx.isPlaying());
}

TEST_F(Particles, PausedGameFreezesAndDeactivationClears) {
  object.setActive(true);
  run(3, 0.1f);
  const auto before = fx.particles().size();
  world.time().timeScale = 0;
  run(10, 0.1f);
  EXPECT_EQ(fx.particles().size(), before);
  object.setActive(false);
  EXPECT_TRUE(fx.particles().empty());
  EXPECT_FALSE(fx.isPlaying());
}

}  // namespace
}  // namespace mf
