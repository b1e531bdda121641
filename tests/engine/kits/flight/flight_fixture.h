#pragma once
// A headless world with the UI (for the input axes) and physics, a flat ground, and an aircraft
// built like the game's flying car: a 900 kg box body without gravity, flown by a FlightController.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/kits/flight/flight_controller.h"
#include "engine/kits/flight/flight_model.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_system.h"

namespace mf::test {

struct Aircraft {
  SceneObject* object = nullptr;
  FlightController* controller = nullptr;
  Rigidbody* body = nullptr;

  Vec3 position() const { return object->transform().position(); }
  Attitude attitude() const { return attitudeOf(object->transform().rotation()); }
  float speed() const { return body->velocity.length(); }
};

class FlightTest : public ::testing::Test {
protected:
  static constexpr float kStep = 0.02f;
  FlightTest() { reset(); }
  void reset();

  World& world() { return *worldPtr; }
  Scene& scene() { return world().scene(); }
  ui::Input& input() { return ui::UiSystem::of(world())->inputState(); }

  SceneObject& staticBox(const std::string& name, Vec3 at, Vec3 size);
  SceneObject& ground() { return staticBox("Ground", {0, -0.5f, 0}, {2000, 1, 2000}); }
  // Resting with its underside at `at`, nose along `heading` degrees.
  Aircraft aircraft(Vec3 at = {}, float heading = 0);

  // Whole physics steps, one per frame; `each` runs before every frame with the elapsed time.
  void run(float seconds, const std::function<void(float)>& each = {});

  std::unique_ptr<World> worldPtr;
};

}  // namespace mf::test
