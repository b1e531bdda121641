#include "engine/kits/flight/detail/flight_rig.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/kits/flight/flight_controller.h"
#include "engine/kits/flight/flight_model.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/rigidbody.h"

namespace mf::detail {

FlightRig::FlightRig(FlightController& owner, PhysicsWorld& world) : owner_(owner), world_(world) {
  world_.addStepListener(*this);
}

FlightRig::~FlightRig() {
  world_.removeStepListener(*this);
  // Hand the body back to the physics world's sleeping rules.
  if (Rigidbody* rb = body(); rb && flown_ && world_.bulletBody(*rb) == flown_) flown_->forceActivationState(ACTIVE_TAG);
}

Rigidbody* FlightRig::body() const {
  Rigidbody* rb = owner_.object().getComponent<Rigidbody>();
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

void FlightRig::beforeSimulation(float dt) {
  Rigidbody* rb = body();
  if (!rb) {
    if (!warned_) log::line("FlightController on " + owner_.object().path() + ": needs an enabled Rigidbody on its object");
    warned_ = true;
    flown_ = nullptr;
    return;
  }
  warned_ = false;
  btRigidBody* b = world_.bulletBody(*rb);
  if (!b || rb->isKinematic || b->getInvMass() <= 0) return;
  // A hovering aircraft holds still in the air; Bullet must not put it to sleep there.
  if (b->getActivationState() != DISABLE_DEACTIVATION) b->forceActivationState(DISABLE_DEACTIVATION);
  if (b != flown_) sweep_.fit(*b);
  flown_ = b;
  const FlightState state{fromBt(b->getWorldTransform().getRotation()), fromBt(b->getLinearVelocity())};
  const FlightCommand cmd = flightStep(owner_, state, dt);
  // The model gives the velocity the body should fly at; Bullet's step then adds gravity and takes
  // the body's drag, so both are paid in advance and the aircraft flies as the model says.
  Vec3 linear = cmd.velocity * (1.0f + rb->drag * dt);
  if (rb->useGravity) linear = linear - world_.gravity() * dt;
  b->setLinearVelocity(toBt(linear));
  b->setAngularVelocity(toBt(cmd.angularVelocity * (1.0f + rb->angularDrag * dt)));
  sweep_.apply(world_.bulletWorld(), *b, dt);
}

}  // namespace mf::detail
