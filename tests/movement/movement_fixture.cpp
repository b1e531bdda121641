/*
 * Prepares the world that the movement tests share and assembles a car with the objects its
 * control refers to. Resetting replaces the world and then installs the sound, animation and tween
 * systems in it, so rigs and probes have to be made again afterwards.
 */
#include "movement_fixture.h"

#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/anim/controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/kits/tween/tween.h"
#include "engine/platform/data_path.h"

namespace mf::test {

MovementTest::MovementTest() {
  platform::setDataDir(MF_DATA_DIR);
  reset();
}

void MovementTest::reset() {
  VehicleTest::reset();
  audio::install(world());
  anim::install(world());
  tween::install(world());
}

MovementTest::~MovementTest() {
  audio::clearClipCache();
  anim::clearCache();
}

CarRig MovementTest::rig(Vec3 at, bool inputAxes) {
  CarRig r;
  r.car = car("Car", at);
  r.car.controller->useInputAxes = inputAxes;
  SceneObject& flame = scene().createObject("NitroFlame", r.car.object);
  flame.setTag("nitroparticle");
  flame.setActive(false);
  r.flame = &flame;
  SceneObject& sound = scene().createObject("NitroSound");
  r.sound = &sound.addComponent<AudioSource>();
  r.sound->clip = "sounds/nitro.yaml";
  r.sound->playOnAwake = false;
  r.camera = &scene().createObject("ChaseRig").addComponent<ChaseCamera>();
  SceneObject& controls = scene().createObject("CarControls");
  // The control object is off while its references are filled in, so `aircontrol` first becomes
  // active with its car and sound in place.
  controls.setActive(false);
  r.control = &controls.addComponent<aircontrol>();
  r.control->Car = *r.car.object;
  r.control->nossound = sound;
  controls.setActive(true);
  return r;
}

void MovementTest::afterControl(std::function<void()> fn) {
  scene().createObject("Probe").addComponent<FixedStep>().step = std::move(fn);
}

float MovementTest::setSpeedKmh(const Car& car, float kmh) {
  // The largest float speed that the kit reports as at most `kmh`: exactly `kmh` where some
  // float gives it, so boundaries are tested on the boundary.
  auto reported = [&](float v) {
    car.body->velocity = {0, 0, v};
    return car.controller->speedKmh();
  };
  // Dividing by 3.6 may land a few floats off in either direction, so one loop walks down to the
  // limit and the other climbs back up to the last float still within it.
  float v = kmh / 3.6f;
  while (reported(v) > kmh) v = std::nextafter(v, 0.0f);
  while (reported(std::nextafter(v, 1e9f)) <= kmh) v = std::nextafter(v, 1e9f);
  // The climbing loop ends by trying a speed that is too high and leaves it on the body. Reporting
  // `v` once more puts the chosen velocity back.
  const float got = reported(v);
  EXPECT_NEAR(got, kmh, 1e-4f * kmh);
  return got;
}

}  // namespace mf::test
