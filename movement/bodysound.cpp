/*
 * Each update reduces the body's motion to one effort value from 0 to 1, blends the loop's pitch
 * and volume by it, then uses the rigid body's velocity for the squeal and the footsteps. Enabling
 * only resets the counters and arms the greeting, which the next update plays or drops; disabling
 * stops the two looping emitters. Collision thumps run outside this path and share only the
 * `steps` emitter with it.
 */
#include "movement/bodysound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/kits/vehicle/vehicle_controller.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/ui/ui_system.h"

using namespace mf;

MF_DESCRIBE(bodysound) {
  t.field("loop", &bodysound::loop)
      .field("idlePitch", &bodysound::idlePitch)
      .field("fullPitch", &bodysound::fullPitch)
      .field("idleVolume", &bodysound::idleVolume)
      .field("topSpeed", &bodysound::topSpeed)
      .field("axis", &bodysound::axis)
      .field("steps", &bodysound::steps)
      .field("stepClip", &bodysound::stepClip)
      .field("stride", &bodysound::stride)
      .field("squeal", &bodysound::squeal)
      .field("squealSpeed", &bodysound::squealSpeed)
      .field("thumpClip", &bodysound::thumpClip)
      .field("thumpSpeed", &bodysound::thumpSpeed)
      .field("greetClip", &bodysound::greetClip);
  t.method("effort", &bodysound::effort);
}

namespace {
Vec3 velocityOf(const SceneObject& o) {
  const auto* body = o.getComponent<Rigidbody>();
  return body ? body->velocity : Vec3{};
}
}  // namespace

float bodysound::effort() const {
  if (const auto* car = object().getComponent<VehicleController>(); car && car->isActiveAndEnabled()) {
    // The floor of 1 keeps the division valid when maxRpm does not exceed idleRpm. With idle 1000
    // and maximum 6000, 3500 rpm gives 2500 / 5000 = 0.5.
    const float span = std::max(1.0f, car->maxRpm - car->idleRpm);
    return std::clamp((car->engineRpm() - car->idleRpm) / span, 0.0f, 1.0f);
  }
  const Vec3 v = velocityOf(object());
  // Only horizontal speed counts, so a fall adds no effort.
  float e = topSpeed > 0 ? std::hypot(v.x, v.z) / topSpeed : 0;
  if (!axis.empty())
    if (auto* ui = ui::UiSystem::of(const_cast<World&>(world()))) e = std::max(e, std::fabs(ui->inputState().axis(axis)));
  return std::clamp(e, 0.0f, 1.0f);
}

void bodysound::onEnable() {
  walked_ = 0;
  stepCount_ = 0;
  // Emitters below the body come on after it; the first update starts them.
  greet_ = true;
}

namespace {
void keepLooping(AudioSource& s) {
  s.loop = true;
  if (!s.isPlaying()) s.play();
}
}  // namespace

void bodysound::onDisable() {
  // The body's emitters are usually on its own object and stop with it; these may sit elsewhere.
  if (AudioSource* l = loop.get()) l->stop();
  if (AudioSource* s = squeal.get()) s->stop();
}

void bodysound::update() {
  if (greet_ && steps && !greetClip.empty()) steps->playOneShot(greetClip, 1.0f);
  // Cleared even when nothing was played, so a clip set later waits for the next enable.
  greet_ = false;
  const float e = effort();
  if (loop) {
    keepLooping(*loop);
    loop->pitch = idlePitch + (fullPitch - idlePitch) * e;
    loop->volume = idleVolume + (1.0f - idleVolume) * e;
  }
  const Vec3 v = velocityOf(object());
  if (squeal) {
    keepLooping(*squeal);
    const Vec3 right = transform().right();
    const float sideways = std::fabs(v.x * right.x + v.z * right.z);
    // Silent up to squealSpeed, full at three times it: with 3, a 6 m/s slide gives (6 - 3) / 6 =
    // 0.5.
    squeal->volume = std::clamp((sideways - squealSpeed) / (2 * std::max(0.1f, squealSpeed)), 0.0f, 1.0f);
  }
  // Low vertical speed stands in for ground contact, so the top of a jump counts as walking too.
  if (steps && stride > 0 && !stepClip.empty() && std::fabs(v.y) < 1.0f) {
    walked_ += std::hypot(v.x, v.z) * time().deltaTime;
    if (walked_ >= stride) {
      // The remainder carries over, but a frame sounds one step at most: with stride 2, 5 m walked
      // leaves 1.
      walked_ = std::fmod(walked_, stride);
      steps->playOneShot(stepClip, 0.6f);
      ++stepCount_;
    }
  }
}

void bodysound::onCollisionEnter(Collision& c) {
  if (!steps || thumpClip.empty() || thumpSpeed <= 0) return;
  const float speed = c.relativeVelocity.length();
  if (speed < 1.0f) return;  // resting contacts and scrapes make no thump
  steps->playOneShot(thumpClip, std::clamp(speed / thumpSpeed, 0.1f, 1.0f));
}
