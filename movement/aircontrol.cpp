#include "movement/aircontrol.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/kits/vehicle/chase_camera.h"
#include "engine/kits/vehicle/vehicle_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

using namespace mf;

namespace {

// A component the car must carry: without it the step ends, like any missing reference.
template <typename T>
T& on(SceneObject& o) {
  return Ref<T>(o.getComponent<T>()).require();
}

ChaseCamera& chaseCamera(Scene& scene) { return Ref<ChaseCamera>(ChaseCamera::main(scene)).require(); }

// Zoom steps are per frame, not per second: a long frame zooms as far as a short one.
constexpr float kZoomStep = 0.05f;
constexpr float kZoomOutLimit = 15;
constexpr float kZoomInLimit = 12;
// Above this reported speed the nitro stops pushing.
constexpr float kNitroTopSpeed = 200;
constexpr float kNitroAcceleration = 25;
// The nose-down nudge per boosted step in a long jump, in quaternion x.
constexpr float kPitchNudge = 0.0025f;
constexpr float kLongJump = 0.5f;

}  // namespace

Ref<aircontrol> aircontrol::ins;

MF_DESCRIBE(aircontrol) {
  t.field("nossound", &aircontrol::nossound);
  t.field("MoveSpeed", &aircontrol::MoveSpeed);
  t.field("SpeedMax", &aircontrol::SpeedMax);
  t.field("Speed", &aircontrol::Speed);
  t.field("boost", &aircontrol::boost);
  t.field("brake", &aircontrol::brake);
  t.field("DampingVelocity", &aircontrol::DampingVelocity);
  t.field("Car", &aircontrol::Car);
  t.field("carnitro", &aircontrol::carnitro);
  t.field("cameradistance", &aircontrol::cameradistance);
  t.field("enablezoom", &aircontrol::enablezoom);
  t.field("disablezoom", &aircontrol::disablezoom);
  t.field("temp", &aircontrol::temp);
  t.field("gasin", &aircontrol::gasin);
  t.field("boostamount", &aircontrol::boostamount);
  t.field("breakin", &aircontrol::breakin);
  t.field("tiresOnGround", &aircontrol::tiresOnGround);
  t.field("down", &aircontrol::down);
  t.field("airtime", &aircontrol::airtime);
  t.field("airactive", &aircontrol::airactive);
  t.method("Spdup", &aircontrol::Spdup);
  t.method("Spdup1", &aircontrol::Spdup1);
  t.method("Spdup2", &aircontrol::Spdup2);
  t.method("Spddown", &aircontrol::Spddown);
  t.method("Spddown1", &aircontrol::Spddown1);
  t.method("SpeedUpp", &aircontrol::SpeedUpp);
}

void aircontrol::awake() {
  ins = Ref<aircontrol>(this);
  for (Transform* child : Car->transform().children())
    if (child->object().compareTag("nitroparticle")) carnitro = Ref<SceneObject>(child->object());
}

void aircontrol::Spdup() {
  on<AudioSource>(*nossound).play();
  airactive = true;
  cameradistance = chaseCamera(scene()).distance;
  temp = cameradistance;
  carnitro->setActive(true);
  boost = true;
  enablezoom = true;
  disablezoom = false;
}

void aircontrol::Spdup1() {
  on<AudioSource>(*nossound).stop();
  airactive = false;
  boost = false;
  carnitro->setActive(false);
  enablezoom = false;
  disablezoom = true;
}

void aircontrol::Spdup2() { invoke(&aircontrol::Spdup1, 0.5f); }

void aircontrol::Spddown() { brake = true; }

void aircontrol::Spddown1() { brake = false; }

void aircontrol::SpeedUpp(float delta) { MoveSpeed = lerp(MoveSpeed, SpeedMax, delta * 10 * time().deltaTime); }

Routine aircontrol::Waitforsec() {
  // A wait of no time still hands over to the next frame.
  co_await nextFrame();
  gasin = true;
}

Routine aircontrol::waitforsecbreak() {
  co_await seconds(1);
  breakin = true;
}

void aircontrol::update() {
  VehicleController& car = on<VehicleController>(*Car);
  // Front right, front left, rear right, rear left; the kit numbers them FL, FR, RL, RR.
  tiresOnGround = 0;
  for (int wheel : {1, 0, 3, 2})
    if (!car.wheelGrounded(wheel)) ++tiresOnGround;
  if (tiresOnGround == 4) airtime += time().deltaTime;
  if (tiresOnGround == 0) airtime = 0;

  // Neither flag is cleared at its limit: the zoom just stops one step past it.
  if (enablezoom && temp <= kZoomOutLimit) {
    temp += kZoomStep;
    chaseCamera(scene()).distance = temp;
  }
  if (disablezoom && temp >= kZoomInLimit) {
    temp -= kZoomStep;
    chaseCamera(scene()).distance = temp;
  }
}

void aircontrol::fixedUpdate() {
  SceneObject& carObject = *Car;
  Rigidbody& body = on<Rigidbody>(carObject);
  VehicleController& car = on<VehicleController>(carObject);
  const float dt = time().deltaTime;
  const Quat q = carObject.transform().rotation();
  MoveSpeed = lerp(MoveSpeed, Speed, dt);

  if (boost) {
    if (tiresOnGround == 4 && airtime > kLongJump) {
      if (airactive) {
        body.angularVelocity = {};
        airactive = false;
      }
      // Tip the nose about the car's own axis; which way x moves depends on the sign of w.
      if (q.w != 0) {
        const float x = q.w > 0 ? q.x + kPitchNudge : q.x - kPitchNudge;
        carObject.transform().setRotation(Quat{x, q.y, q.z, q.w}.normalized());
      }
    }
    body.addForce(car.centerOfMassDirection({0, 0, boostamount}), ForceMode::Acceleration);
    if (car.speedKmh() < 1) startRoutine(Waitforsec());
    if (gasin) {
      car.throttle = 1;
      car.clutch = 0;
    }
    if (tiresOnGround == 0) airactive = true;
  }

  if (brake) {
    if (car.direction == 1) {
      const Vec3 f = carObject.transform().rotation() * Vec3::forward();
      const Vec3 v = body.velocity;
      const float k = clamp01(dt * DampingVelocity);
      body.velocity = v + (f - v) * k;
    }
    if (car.speedKmh() < 10) car.clutch = 1;
    if (car.clutch == 1) startRoutine(waitforsecbreak());
    if (breakin) car.clutch = 0;
  }

  if (car.speedKmh() < 1) gasin = false;
  boostamount = car.speedKmh() > kNitroTopSpeed ? 0 : kNitroAcceleration;
  if (car.brake == 1 && car.speedKmh() > 60) car.cutGas = true;
  if (car.direction == 1) breakin = false;
}
