#pragma once
// The Bullet side of one FlightController: a step listener that runs the flight model on the
// aircraft's body between the components' changes reaching Bullet and Bullet simulating, so the
// inputs written in a frame take effect in the next physics step.
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/detail/sweep_guard.h"

namespace mf {
class FlightController;
class Rigidbody;
}  // namespace mf

namespace mf::detail {

class FlightRig : public StepListener {
public:
  FlightRig(FlightController& owner, PhysicsWorld& world);
  ~FlightRig() override;
  FlightRig(const FlightRig&) = delete;
  FlightRig& operator=(const FlightRig&) = delete;

  void beforeSimulation(float dt) override;
  void afterSimulation(float) override {}

private:
  Rigidbody* body() const;

  FlightController& owner_;
  PhysicsWorld& world_;
  btRigidBody* flown_ = nullptr;  // the Bullet body the model last flew
  SweepGuard sweep_;
  bool warned_ = false;
};

}  // namespace mf::detail
