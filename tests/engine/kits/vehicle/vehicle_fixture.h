#pragma once
// A headless world with physics and the vehicle kit, a flat ground, and a car builder: a
// 1200 kg body with four wheels (front ones steer, rear ones drive and hold the handbrake), each
// wheel with a visual object.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/kits/vehicle/vehicle_controller.h"
#include "engine/kits/vehicle/vehicle_system.h"
#include "engine/kits/vehicle/vehicle_wheel.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_system.h"

namespace mf::test {

// Runs `step` in fixedUpdate, where game code writes a car's inputs.
class FixedStep : public Behaviour {
  MF_COMPONENT(FixedStep, Behaviour)
public:
  std::function<void()> step;
  void fixedUpdate() override {
    if (step) step();
  }
};

struct Car {
  SceneObject* object = nullptr;
  VehicleController* controller = nullptr;
  Rigidbody* body = nullptr;
  std::array<SceneObject*, 4> visuals{};  // front left, front right, rear left, rear right

  Transform& transform() const { return object->transform(); }
  Vec3 position() const { return transform().position(); }
  int grounded() const;
};

class VehicleTest : public ::testing::Test {
protected:
  VehicleTest() { reset(); }
  void reset();

  World& world() { return *worldPtr; }
  Scene& scene() { return world().scene(); }
  ui::Input& input() { return ui::UiSystem::of(world())->inputState(); }

  SceneObject& staticBox(const std::string& name, Vec3 at, Vec3 size, Quat rotation = Quat::identity());
  void ground() { staticBox("Ground", {0, -0.5f, 0}, {600, 1, 600}); }
  Car car(const std::string& name, Vec3 at, Quat rotation = Quat::identity());

  // Whole fixed steps, one per frame; `each` runs before every frame.
  template <typename Fn>
  void run(float seconds, Fn each) {
    const int n = static_cast<int>(seconds / kFixedStep + 0.5f);
    for (int i = 0; i < n; ++i) {
      each(i);
      world().frame(kFixedStep);
    }
  }
  void run(float seconds) {
    run(seconds, [](int) {});
  }

  std::unique_ptr<World> worldPtr;
};

}  // namespace mf::test
