// The sounds of a moving body: the loop follows the engine's revs or the body's speed, steps
// come once a stride, the tyres squeal only when sliding sideways, and hits thump by their speed.
#include "movement/bodysound.h"

#include "engine/audio/audio_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "movement_fixture.h"

namespace mf::test {
namespace {

class BodySoundTest : public MovementTest {
protected:
  AudioSource& emitter(SceneObject& on, const char* clip) {
    auto& s = on.addComponent<AudioSource>();
    s.clip = clip;
    s.playOnAwake = false;
    return s;
  }
};

TEST_F(BodySoundTest, AWalkerStepsOnceAStrideAndItsLoopRisesWithSpeed) {
  SceneObject& body = scene().createObject("Walker");
  body.setActive(false);
  auto& rb = body.addComponent<Rigidbody>();
  rb.useGravity = false;
  SceneObject& voice = scene().createObject("Voice", &body);
  auto& sound = body.addComponent<bodysound>();
  sound.loop = emitter(voice, "sounds/servo_whine.yaml");
  sound.steps = emitter(voice, "sounds/robot_step.yaml");
  sound.stepClip = "sounds/robot_step.yaml";
  sound.stride = 1.4f;
  sound.topSpeed = 6;
  sound.greetClip = "sounds/tiger_growl.yaml";
  body.setActive(true);
  world().frame(kFixedStep);
  EXPECT_TRUE(sound.loop->isPlaying());
  EXPECT_TRUE(sound.steps->isPlaying()) << "the greeting";
  run(0.1f);
  const float idle = sound.loop->pitch;
  EXPECT_FLOAT_EQ(idle, sound.idlePitch);

  rb.velocity = {0, 0, 3};  // 6 m in 2 s: four strides of 1.4 m
  run(2);
  EXPECT_EQ(sound.stepCount(), 4);
  EXPECT_NEAR(sound.effort(), 0.5f, 0.01f);
  EXPECT_GT(sound.loop->pitch, idle);
  // Off the ground (falling or jumping) the feet make no sound.
  rb.velocity = {0, -3, 3};
  run(1);
  EXPECT_EQ(sound.stepCount(), 4);
  body.setActive(false);
  EXPECT_FALSE(sound.loop->isPlaying());
}

TEST_F(BodySoundTest, TheCarsNoteFollowsItsRevsAndItsTyresSquealOnlyWhenSliding) {
  ground();
  CarRig r = rig({0, 0.6f, 0}, false);
  SceneObject& voice = scene().createObject("Voice", r.car.object);
  r.car.object->setActive(false);
  auto& sound = r.car.object->addComponent<bodysound>();
  sound.loop = emitter(voice, "sounds/engine_loop.yaml");
  sound.squeal = emitter(voice, "sounds/tyre_squeal.yaml");
  sound.steps = emitter(voice, "sounds/thump.yaml");
  sound.thumpClip = "sounds/thump.yaml";
  r.car.object->setActive(true);
  run(0.5f);
  const float idle = sound.loop->pitch;
  r.car.controller->throttle = 1;
  run(1.5f);
  EXPECT_GT(r.car.controller->engineRpm(), r.car.controller->idleRpm + 1000);
  EXPECT_GT(sound.loop->pitch, idle + 0.2f);
  EXPECT_FLOAT_EQ(sound.squeal->volume, 0) << "straight ahead, no squeal";
  r.car.body->velocity = {12, 0, r.car.body->velocity.z};  // flung sideways
  world().frame(kFixedStep);
  EXPECT_GT(sound.squeal->volume, 0.5f);

  // A hit into a wall thumps.
  const std::size_t before = AudioSystem::of(world())->voiceCount();
  staticBox("Wall", r.car.position() + Vec3{0, 0, 4}, {20, 4, 1});
  r.car.body->velocity = {0, 0, 15};
  std::size_t most = 0;
  run(0.5f, [&](int) { most = std::max(most, AudioSystem::of(world())->voiceCount()); });
  EXPECT_EQ(most, before + 1);
}

}  // namespace
}  // namespace mf::test
