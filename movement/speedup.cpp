/*
 * The button methods only set flags and reset the held-frame count; the frame update uses that
 * count to ease the extra speed toward SpeedMax. Each physics step eases it toward Speed instead
 * and pulls the body's velocity toward its forward axis.
 */
#include "movement/speedup.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

using namespace mf;

MF_DESCRIBE(speedup) {
  t.field("MoveSpeed", &speedup::MoveSpeed);
  t.field("SpeedMax", &speedup::SpeedMax);
  t.field("Speed", &speedup::Speed);
  t.field("boostspeed", &speedup::boostspeed);
  t.field("boost", &speedup::boost);
  t.field("brake", &speedup::brake);
  t.field("DampingVelocity", &speedup::DampingVelocity);
  t.method("Spdup", &speedup::Spdup);
  t.method("Spdup1", &speedup::Spdup1);
  t.method("Spddown", &speedup::Spddown);
  t.method("Spddown1", &speedup::Spddown1);
  t.method("SpeedUpp", &speedup::SpeedUpp);
}

void speedup::Spdup() { boost = true; }

void speedup::Spdup1() {
  boost = false;
  // The next press starts from a count of 0, so its first frame eases by nothing.
  boostspeed = 0;
}

void speedup::Spddown() { brake = true; }

void speedup::Spddown1() {
  brake = false;
  boostspeed = 0;
}

void speedup::SpeedUpp(float delta) { MoveSpeed = lerp(MoveSpeed, SpeedMax, delta * 10 * time().deltaTime); }

// Holding boost eases faster each frame; holding brake from a count of 0 eases by nothing.
void speedup::update() {
  if (boost) {
    SpeedUpp(static_cast<float>(boostspeed));
    boostspeed += 1;
  }
  if (brake) {
    SpeedUpp(static_cast<float>(boostspeed));
    boostspeed -= 1;
  }
}

void speedup::fixedUpdate() {
  Rigidbody& body = Ref<Rigidbody>(object().getComponent<Rigidbody>()).require();
  const float dt = time().deltaTime;
  const Vec3 f = transform().rotation() * Vec3::forward();
  const float m = MoveSpeed;
  const float k = clamp01(dt * DampingVelocity);
  MoveSpeed = lerp(m, Speed, dt);
  const Vec3 v = body.velocity;
  // Uses m, the extra speed from before this step's easing. From rest, with Speed 50, m 10,
  // damping 5 and dt 0.02, k is 0.1 and the body reaches 6 m/s.
  body.velocity = v + (f * (Speed + m) - v) * k;
}
