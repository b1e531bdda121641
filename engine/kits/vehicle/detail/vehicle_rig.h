#pragma once
// The Bullet side of one VehicleController: a btRaycastVehicle on the car's body, rebuilt whenever
// the body or the set of wheels changes. It runs inside the physics step, between the components'
// changes reaching Bullet and Bullet simulating, so inputs written in fixedUpdate take effect in
// the same step.
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/detail/sweep_guard.h"

namespace mf {
class Rigidbody;
class VehicleController;
class VehicleWheel;
}  // namespace mf

namespace mf::detail {

class VehicleRig : public StepListener {
public:
  VehicleRig(VehicleController& owner, PhysicsWorld& world);
  ~VehicleRig() override;
  VehicleRig(const VehicleRig&) = delete;
  VehicleRig& operator=(const VehicleRig&) = delete;

  void beforeSimulation(float dt) override;
  void afterSimulation(float dt) override;

  bool wheelGrounded(int index) const;

private:
  struct Raycaster;
  Rigidbody* body() const;
  void collectWheels();
  void build(btRigidBody& chassis);
  void tuneWheels(btRigidBody& chassis);
  void applyInputs(btRigidBody& chassis, float dt);
  void applyBodyForces(btRigidBody& chassis, float dt);
  void placeVisuals();
  void rightIfStuck(Rigidbody& body, float dt);

  VehicleController& owner_;
  PhysicsWorld& world_;
  btRigidBody* chassis_ = nullptr;  // the body the vehicle was built on
  std::vector<VehicleWheel*> wheels_;  // refreshed at every step, before use
  std::vector<Handle> builtWheels_;
  std::vector<bool> grounded_;  // kept apart: Bullet forgets contact when it places the wheels
  btRaycastVehicle::btVehicleTuning tuning_;
  std::unique_ptr<Raycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  SweepGuard sweep_;
  bool warned_ = false;
};

}  // namespace mf::detail
