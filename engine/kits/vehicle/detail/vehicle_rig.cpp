/*
 * Drives a Bullet raycast vehicle from a VehicleController and its wheel components. Before each
 * physics step it finds the wheels, rebuilds the Bullet vehicle if the body or the wheels changed,
 * copies the settings in, turns pedals and steering into forces, and adds anti-roll, drag,
 * downforce and centre-of-mass effects. After the step it poses the visible wheels and turns a car
 * that lies on its roof upright. Wheels are matched by index throughout: wheels_, builtWheels_,
 * grounded_ and Bullet's own list must have the same order.
 */
#include "engine/kits/vehicle/detail/vehicle_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/kits/vehicle/vehicle_controller.h"
#include "engine/kits/vehicle/vehicle_wheel.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/sweep_guard.h"
#include "engine/physics/rigidbody.h"

namespace mf::detail {

namespace {

// The wheels' axle in the car's frame; with it a positive engine force drives towards +Z.
const btVector3 kAxle(-1, 0, 0);
const btVector3 kDown(0, -1, 0);
// A positive Bullet steering value turns the wheels towards +X, which is right, like the input.
constexpr float kSteerSign = 1.0f;
// On its roof: the body's up axis points this little upwards, and the car is this slow (m/s).
constexpr float kUpsideDownUp = 0.3f;
constexpr float kStuckSpeed = 2.0f;
// A suspension never carries more than this many times the car's weight per wheel.
constexpr float kMaxLoadFactor = 8.0f;

}  // namespace

// Bullet's default raycaster takes the nearest object of any kind, so a trigger zone or the car
// itself would hold the wheels up; this one sees only solid things the car collides with.
struct VehicleRig::Raycaster : btVehicleRaycaster {
  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    const btRigidBody* self;
    Callback(const btVector3& from, const btVector3& to, const btRigidBody* body)
        : ClosestRayResultCallback(from, to), self(body) {
      // Gives the ray the body's own collision filter, so the wheels stand on the layers the body
      // itself collides with.
      filterLike(*body, m_collisionFilterGroup, m_collisionFilterMask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return ClosestRayResultCallback::needsCollision(proxy) &&
             !sweepIgnores(*static_cast<const btCollisionObject*>(proxy->m_clientObject), *self);
    }
  };

  btCollisionWorld& world;
  const btRigidBody* chassis;
  Raycaster(btCollisionWorld& w, const btRigidBody* c) : world(w), chassis(c) {}

  // A null return means the wheel hangs in the air. Otherwise m_distFraction, 0 at `from` and 1 at
  // `to`, is what Bullet works out the suspension length from.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    Callback cb(from, to, chassis);
    world.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }
};

namespace {

// Walks the hierarchy depth first, parents before children. This order numbers the wheels, and
// with it decides which two share an anti-roll bar.
void collect(const SceneObject& o, std::vector<VehicleWheel*>& out) {
  for (VehicleWheel* w : o.getComponents<VehicleWheel>())
    if (w->isActiveAndEnabled()) out.push_back(w);
  for (const Transform* c : o.transform().children())
    if (c->object().activeInHierarchy()) collect(c->object(), out);
}

}  // namespace

VehicleRig::VehicleRig(VehicleController& owner, PhysicsWorld& world) : owner_(owner), world_(world) {
  world_.addStepListener(*this);
}

VehicleRig::~VehicleRig() {
  world_.removeStepListener(*this);
  // Hand the body back to the physics world's sleeping rules.
  if (Rigidbody* rb = body(); rb && chassis_ && world_.bulletBody(*rb) == chassis_)
    chassis_->forceActivationState(ACTIVE_TAG);
}

Rigidbody* VehicleRig::body() const {
  Rigidbody* rb = owner_.object().getComponent<Rigidbody>();
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

// Any index out of range, including a negative one or one asked for before the first step, counts
// as not grounded.
bool VehicleRig::wheelGrounded(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < grounded_.size() && grounded_[static_cast<std::size_t>(index)];
}

void VehicleRig::collectWheels() {
  wheels_.clear();
  collect(owner_.object(), wheels_);
}

void VehicleRig::build(btRigidBody& chassis) {
  // The old vehicle holds a pointer to the old raycaster, so it has to go before the raycaster is
  // replaced.
  vehicle_.reset();
  raycaster_ = std::make_unique<Raycaster>(world_.bulletWorld(), &chassis);
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, &chassis, raycaster_.get());
  // Axis indexes for right, up and forward: X, Y and Z.
  vehicle_->setCoordinateSystem(0, 1, 2);
  builtWheels_.clear();
  for (VehicleWheel* w : wheels_) {
    // The connection point is a placeholder; tuneWheels() sets the real one before the vehicle is
    // first updated.
    vehicle_->addWheel(btVector3(0, 0, 0), kDown, kAxle, w->suspensionRestLength, w->radius, tuning_, w->steer);
    builtWheels_.push_back(w->handle());
  }
  sweep_.fit(chassis);
  chassis_ = &chassis;
}

// Runs every step, so changes to a wheel's settings or position take effect without a rebuild. It
// relies on wheels_ matching the vehicle's wheels one to one.
void VehicleRig::tuneWheels(btRigidBody& chassis) {
  const Transform& car = owner_.object().transform();
  const Quat toCar = car.rotation().conjugate();
  // Bullet stores the inverse mass, which is 0 for a body that cannot be moved; the weight is then
  // 0 too.
  const float mass = chassis.getInvMass() > 0 ? 1.0f / chassis.getInvMass() : 0.0f;
  const float weight = mass * world_.gravity().length();
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    const VehicleWheel& w = *wheels_[static_cast<std::size_t>(i)];
    btWheelInfo& info = vehicle_->getWheelInfo(i);
    // The world offset turned back by the car's rotation gives the mounting point in the car's
    // frame, which Bullet expects.
    info.m_chassisConnectionPointCS = toBt(toCar * (w.transform().position() - car.position()));
    info.m_suspensionRestLength1 = std::max(w.suspensionRestLength, 0.0f);
    // Bullet takes this travel in centimetres: 0.3 m becomes 30.
    info.m_maxSuspensionTravelCm = std::max(w.maxSuspensionTravel, 0.0f) * 100.0f;
    info.m_wheelsRadius = std::max(w.radius, 0.01f);
    info.m_suspensionStiffness = w.suspensionStiffness;
    info.m_wheelsDampingCompression = w.dampingCompression;
    info.m_wheelsDampingRelaxation = w.dampingRelaxation;
    info.m_frictionSlip = w.frictionSlip * (owner_.handbrake && w.handbrake ? owner_.handbrakeGrip : 1.0f);
    info.m_rollInfluence = w.rollInfluence;
    // For a car of 1000 kg under a gravity of 9.81 the limit is 9810 * 8 = 78480 N on each wheel.
    info.m_maxSuspensionForce = weight * kMaxLoadFactor;
  }
}

void VehicleRig::applyInputs(btRigidBody& chassis, float dt) {
  VehicleController& c = owner_;
  // Leaves only -1 or 1; a direction of 0 counts as forwards.
  c.direction = c.direction < 0 ? -1 : 1;
  const btVector3 v = chassis.getLinearVelocity();
  const btVector3 forward = chassis.getWorldTransform().getBasis().getColumn(2);
  const float forwardSpeed = v.dot(forward);
  float throttle = std::clamp(c.throttle, 0.0f, 1.0f);
  float brake = std::clamp(c.brake, 0.0f, 1.0f);
  if (c.autoReverse) {
    constexpr float kStill = 1.0f;  // m/s
    // Holding the brake at 5 m/s first slows the car. Only below 1 m/s does the direction flip,
    // and from then on the same pedal drives it backwards. The test on the other pedal keeps the
    // direction steady while both are pressed.
    if (c.direction > 0 && brake > 0.1f && throttle < 0.1f && forwardSpeed < kStill) c.direction = -1;
    else if (c.direction < 0 && throttle > 0.1f && brake < 0.1f && forwardSpeed > -kStill) c.direction = 1;
    // Swaps the local copies only, so the controller's own pedal values stay as the driver set
    // them.
    if (c.direction < 0) std::swap(throttle, brake);
  }

  int driven = 0;
  float drivenRadius = 0;
  for (VehicleWheel* w : wheels_)
    if (w->drive) {
      ++driven;
      drivenRadius += std::max(w->radius, 0.01f);
    }
  DrivetrainInput in;
  in.pedal = throttle;
  in.clutch = c.clutch;
  in.cutGas = c.cutGas;
  in.direction = c.direction;
  in.wheelSpeed = forwardSpeed;
  // The mean radius of the driven wheels; the fixed value avoids dividing by zero when no wheel
  // drives.
  in.wheelRadius = driven ? drivenRadius / static_cast<float>(driven) : 0.35f;
  const float force = driveForce(c.drivetrainSettings(), c.drive_, in, dt);

  // Steering: less lock at speed, turned at a limited rate.
  const float t = std::clamp(v.length() * 3.6f / 200.0f, 0.0f, 1.0f);
  // At 100 km/h t is 0.5, so angles of 30 and 10 degrees give a lock of 20.
  const float lock = c.maxSteerAngle + (c.highSpeedSteerAngle - c.maxSteerAngle) * t;
  const float target = std::clamp(c.steering, -1.0f, 1.0f) * lock;
  // steerSpeed counts full locks per second: 2 with a lock of 30 degrees is 60 degrees a second,
  // or 1 degree in a step of 1/60 s.
  const float rate = std::max(c.steerSpeed, 0.0f) * c.maxSteerAngle * dt;
  c.steerAngle_ += std::clamp(target - c.steerAngle_, -rate, rate);

  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    const VehicleWheel& w = *wheels_[static_cast<std::size_t>(i)];
    const bool held = c.handbrake && w.handbrake;
    float torque = brake * c.brakeTorque + (held ? c.handbrakeTorque : 0.0f);
    // With both pedals released a small braking torque slows the car, as a real engine does.
    if (throttle < 0.05f && brake < 0.05f) torque += c.coastTorque;
    // Bullet lets an engine force override the brake on the same wheel; braking wins here.
    const bool braking = brake >= 0.05f || held;
    // The force is shared equally among the driven wheels. The division happens only for a wheel
    // that drives, so `driven` is at least 1 there.
    vehicle_->applyEngineForce(w.drive && !braking ? force / static_cast<float>(driven) : 0.0f, i);
    // Bullet takes the brake as an impulse per step but the engine force in newtons, hence dt here
    // only. 1500 Nm on a radius of 0.3 m is 5000 N, or about 83 Ns in a step of 1/60 s.
    vehicle_->setBrake(std::max(torque, 0.0f) / std::max(w.radius, 0.01f) * dt, i);
    vehicle_->setSteeringValue(w.steer ? kSteerSign * c.steerAngle_ * kDegToRad : 0.0f, i);
  }
}

// Needs the wheel contacts of this step, so it must run after updateVehicle().
void VehicleRig::applyBodyForces(btRigidBody& chassis, float dt) {
  const VehicleController& c = owner_;
  const btVector3 up = chassis.getWorldTransform().getBasis().getColumn(1);
  const btVector3 centre = chassis.getCenterOfMassPosition();
  bool grounded = false;

  // Anti-roll bars, one per axle (wheels 0 and 1, 2 and 3, ...): the more compressed side is
  // pushed up and the other pulled down, each through a wheel that stands on the ground.
  for (int i = 0; i + 1 < vehicle_->getNumWheels(); i += 2) {
    const btWheelInfo& l = vehicle_->getWheelInfo(i);
    const btWheelInfo& r = vehicle_->getWheelInfo(i + 1);
    auto compression = [](const btWheelInfo& w) {
      // A wheel in the air counts as uncompressed, so the bar then works from the loaded side
      // alone.
      return w.m_raycastInfo.m_isInContact ? w.getSuspensionRestLength() - w.m_raycastInfo.m_suspensionLength : 0.0f;
    };
    // Compressions of 0.10 and 0.04 with an antiRoll of 10000 give 600 N, or 10 Ns in a step of
    // 1/60 s: up on the left, down on the right. With both wheels grounded the two cancel out and
    // only the roll changes.
    const float f = (compression(l) - compression(r)) * c.antiRoll * dt;
    if (l.m_raycastInfo.m_isInContact) chassis.applyImpulse(up * f, l.m_raycastInfo.m_hardPointWS - centre);
    if (r.m_raycastInfo.m_isInContact) chassis.applyImpulse(up * -f, r.m_raycastInfo.m_hardPointWS - centre);
  }
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) grounded |= vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;

  const btVector3 v = chassis.getLinearVelocity();
  const float speed2 = v.length2();
  // Velocity times its own length makes the drag grow with the square of the speed: twice as fast,
  // four times the force.
  chassis.applyCentralImpulse(-v * std::sqrt(speed2) * c.airDrag * dt);
  // Pushes along the body's own down axis and stops once all wheels have left the ground, so it
  // does not drag a jumping car down.
  if (grounded) chassis.applyCentralImpulse(-up * speed2 * c.downforce * dt);

  // Gravity pulls at the centre of mass rather than the body's origin: a low centre rights the
  // body when it tips, the way a real car's weight does.
  if (chassis.getInvMass() > 0) {
    const btVector3 offset = chassis.getWorldTransform().getBasis() * toBt(c.centerOfMass);
    const btVector3 weight = toBt(world_.gravity()) / chassis.getInvMass();
    // The torque is zero while the offset is in line with gravity and grows as the car tips. Only
    // torque is added, because the world already applies the weight itself.
    chassis.applyTorqueImpulse(offset.cross(weight) * dt);
  }
}

void VehicleRig::beforeSimulation(float dt) {
  Rigidbody* rb = body();
  if (!rb) {
    if (!warned_) log::warning("VehicleController on " + owner_.object().path() + ": needs an enabled Rigidbody on its object");
    warned_ = true;
    // The vehicle points at the body, so it must not outlive it; the next step with a valid body
    // builds a new one.
    vehicle_.reset();
    chassis_ = nullptr;
    grounded_.clear();
    return;
  }
  warned_ = false;
  btRigidBody* chassis = world_.bulletBody(*rb);
  if (!chassis || rb->isKinematic) return;
  collectWheels();
  // A replaced body, or a wheel added, removed or moved in the order, forces a rebuild; otherwise
  // the indexes would pair Bullet's wheels with the wrong components.
  bool same = chassis == chassis_ && vehicle_ && builtWheels_.size() == wheels_.size();
  for (std::size_t i = 0; same && i < wheels_.size(); ++i) same = builtWheels_[i] == wheels_[i]->handle();
  if (!same) build(*chassis);
  // A body that has fallen asleep would not respond to the throttle, so sleeping is switched off
  // for as long as the rig drives it.
  if (chassis->getActivationState() != DISABLE_DEACTIVATION) chassis->forceActivationState(DISABLE_DEACTIVATION);

  tuneWheels(*chassis);
  applyInputs(*chassis, dt);
  // Casts the wheel rays and applies suspension, drive and brake impulses, so the settings and
  // inputs must be in place before it.
  vehicle_->updateVehicle(dt);
  grounded_.resize(static_cast<std::size_t>(vehicle_->getNumWheels()));
  for (int i = 0; i < vehicle_->getNumWheels(); ++i)
    grounded_[static_cast<std::size_t>(i)] = vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
  applyBodyForces(*chassis, dt);
  sweep_.apply(world_.bulletWorld(), *chassis, dt);
}

// Needs both chassis_ and vehicle_, which afterSimulation() checks first.
void VehicleRig::placeVisuals() {
  const Quat car = fromBt(chassis_->getWorldTransform().getRotation());
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    vehicle_->updateWheelTransform(i, false);
    VehicleWheel& wheel = *wheels_[static_cast<std::size_t>(i)];
    SceneObject* visual = wheel.visual.get();
    // The path is looked up until it finds an object, which is then kept in the wheel's reference.
    if (!visual && !wheel.visualPath.empty()) {
      visual = owner_.object().findChild(wheel.visualPath);
      if (visual) wheel.visual = Ref<SceneObject>(*visual);
    }
    if (!visual) continue;
    const btWheelInfo& w = vehicle_->getWheelInfo(i);
    const Quat steer = Quat::angleAxis(kSteerSign * w.m_steering * kRadToDeg, Vec3::up());
    // m_rotation keeps growing as the car drives; taking it within one turn leaves an angle of
    // ordinary size.
    const Quat spin = Quat::angleAxis(std::fmod(w.m_rotation, 2 * kPi) * kRadToDeg, Vec3::right());
    // Read from right to left: the wheel spins about its axle, is steered about the car's up axis,
    // then takes on the car's rotation.
    visual->transform().setPositionAndRotation(fromBt(w.m_worldTransform.getOrigin()), car * steer * spin);
  }
}

void VehicleRig::rightIfStuck(Rigidbody& rb, float dt) {
  VehicleController& c = owner_;
  Transform& t = rb.object().transform();
  // An up.y below 0.3 means a tilt of more than about 73 degrees. Any step that fails a condition
  // restarts the count, so the car must lie still for the whole delay; a delay of 0 or less turns
  // righting off.
  if (c.rightingDelay <= 0 || t.up().y >= kUpsideDownUp || rb.velocity.length() >= kStuckSpeed) {
    c.upsideDown_ = 0;
    return;
  }
  c.upsideDown_ += dt;
  // The small allowance covers step times that add up to just under the delay.
  if (c.upsideDown_ + 1e-4f < c.rightingDelay) return;
  c.upsideDown_ = 0;
  Vec3 heading = t.forward();
  heading.y = 0;
  if (heading.lengthSquared() < 1e-4f) heading = {-t.up().x, 0, -t.up().z};  // nose down: its roof faces ahead
  if (heading.lengthSquared() < 1e-4f) heading = Vec3::forward();
  float lift = 0.5f;
  // The car is raised to have room for its longest wheel: a rest length of 0.3 and a radius of
  // 0.35 give a lift of 1.15 m.
  for (VehicleWheel* w : wheels_) lift = std::max(lift, w->suspensionRestLength + w->radius + 0.5f);
  t.setPositionAndRotation(t.position() + Vec3::up() * lift, Quat::lookRotation(heading.normalized()));
  rb.velocity = Vec3::zero();
  rb.angularVelocity = Vec3::zero();
  // Drops the suspension state of the old pose, which no longer fits the car.
  vehicle_->resetSuspension();
}

void VehicleRig::afterSimulation(float dt) {
  Rigidbody* rb = body();
  // Repeats the checks of beforeSimulation(), because the body may have been replaced, disabled or
  // made kinematic since then.
  if (rb && vehicle_ && chassis_ == world_.bulletBody(*rb) && !rb->isKinematic) {
    placeVisuals();
    rightIfStuck(*rb, dt);
  }
  // Cleared after every step, even without a vehicle, so a gas cut lasts one step unless it is set
  // again.
  owner_.cutGas = false;
}

}  // namespace mf::detail
