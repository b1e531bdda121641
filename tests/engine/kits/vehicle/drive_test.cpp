/*
 * Drives a simulated car through its vehicle controller and checks what the physics makes of the
 * inputs. A test writes throttle, brake or steering, or feeds them through input axes, lets run
 * advance the simulation and then reads position, speed, gear and wheel contact. Tests that drive
 * by code turn useInputAxes off first, since otherwise a value written once gives way to the axes.
 * Forward is +z and right is +x; a speed in km/h is divided by 3.6 to set a velocity in m/s.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/reflect/registry.h"
#include "engine/reflect/text.h"

#include "engine/core/missing_reference.h"
#include "vehicle_fixture.h"

namespace mf::test {
namespace {

TEST_F(VehicleTest, SettlesOnItsFourWheels) {
  ground();
  Car c = car("Car", {0, 1.2f, 0});
  run(3);
  EXPECT_EQ(c.grounded(), 4);
  EXPECT_LT(c.controller->speedKmh(), 0.5f);
  EXPECT_GT(c.transform().up().y, 0.999f);
  // The body rides on its springs, clear of the ground.
  EXPECT_GT(c.position().y, 0.6f);
  EXPECT_LT(c.position().y, 0.85f);
  for (SceneObject* v : c.visuals) EXPECT_NEAR(v->transform().position().y, 0.35f, 0.05f);
}

TEST_F(VehicleTest, ThrottleDrivesForwardAndShiftsUp) {
  ground();
  Car c = car("Car", {0, 0.8f, 0});
  c.controller->useInputAxes = false;
  run(1);
  c.controller->throttle = 1;
  run(8);
  EXPECT_GT(c.position().z, 60);
  EXPECT_NEAR(c.position().x, 0, 0.5f);
  EXPECT_GT(c.controller->speedKmh(), 90);
  EXPECT_NEAR(c.controller->speedKmh(), c.body->velocity.length() * 3.6f, 1e-3);
  EXPECT_GE(c.controller->gear(), 3);
  EXPECT_GT(c.controller->engineRpm(), c.controller->idleRpm);
  // The tyres roll with the road: a point ahead of a wheel's centre moves down.
  const Quat before = c.visuals[2]->transform().rotation();
  // Kept to 0.02 s because the cross product shows the direction only for less than half a turn.
  // At 90 km/h the car rolls just half a metre in that time. Forward tipping towards down gives a
  // positive x.
  run(0.02f);
  const Quat after = c.visuals[2]->transform().rotation();
  const Vec3 a = before * Vec3::forward(), b = after * Vec3::forward();
  EXPECT_GT(cross(a, b).x, 1e-4f);  // turned forwards about the right axis
}

TEST_F(VehicleTest, SteeringRightTurnsTowardsPlusXAndTurnsTheFrontTyres) {
  ground();
  Car c = car("Car", {0, 0.8f, 0});
  c.controller->useInputAxes = false;
  run(0.5f);
  c.controller->throttle = 0.6f;
  c.controller->steering = 1;
  run(3);
  EXPECT_GT(c.position().x, 3);
  EXPECT_GT(c.controller->steerAngle(), 5);
  // The front tyres point further right than the body; the rear ones do not.
  // The tyre's axle, seen from the body: turned right, it points a little backwards.
  auto yaw = [&](int wheel) {
    // Seen from the body, the right axis of a tyre turned right by an angle a is (cos a, 0, -sin
    // a), so the negated z is sin a; 0.05 is about 3 degrees. Rolling turns the tyre about this
    // same axis and does not disturb the reading.
    return -c.transform().inverseTransformDirection(c.visuals[static_cast<std::size_t>(wheel)]->transform().right()).z;
  };
  EXPECT_GT(yaw(0), 0.05f);
  EXPECT_GT(yaw(1), 0.05f);
  EXPECT_NEAR(yaw(2), 0, 1e-3);
}

// A model's wheel exists only once the model is built, after the scene is read: the wheel finds
// it by its path then, and moves it as it would a visual the scene named.
TEST_F(VehicleTest, AWheelNamedByPathMovesThePartBuiltLater) {
  ground();
  Car c = car("Car", {0, 0.8f, 0});
  c.controller->useInputAxes = false;
  auto& front = *c.object->findChild("WheelFL")->getComponent<VehicleWheel>();
  auto& rear = *c.object->findChild("WheelRL")->getComponent<VehicleWheel>();
  // With the direct reference cleared, the path is the only way to the part, and it is set before
  // anything exists at that path.
  front.visual = {};
  front.visualPath = "model/steer_fl/wheel_fl";
  rear.visual = {};
  rear.visualPath = "model/no_such_wheel";  // nothing to move: the car drives on
  // These steps run while neither path leads anywhere, so a failed search must not be final: the
  // front wheel has to find its part later.
  run(0.2f);
  SceneObject& model = scene().createObject("model", c.object);
  // The path starts below the car: model is the car's child, steer_fl hangs under it and wheel_fl
  // under that.
  SceneObject& part = scene().createObject("wheel_fl", &scene().createObject("steer_fl", &model));
  c.controller->throttle = 0.6f;
  c.controller->steering = 1;
  run(2);
  EXPECT_EQ(front.visual.get(), &part);
  EXPECT_LT(distance(part.transform().position(), c.visuals[1]->transform().position() - c.transform().right() * 1.6f), 0.1f)
      << "placed at its wheel, across the car from the front right one";
  EXPECT_GT(-c.transform().inverseTransformDirection(part.transform().right()).z, 0.05f) << "and steered";
  EXPECT_GT(c.position().x, 1) << "the car with a wheel of nothing drove on";
}

TEST_F(VehicleTest, SteeringLockShrinksWithSpeed) {
  ground();
  Car c = car("Car", {0, 0.8f, 0});
  c.controller->useInputAxes = false;
  c.controller->steering = 1;
  run(1);
  const float standing = c.controller->steerAngle();
  EXPECT_NEAR(standing, c.controller->maxSteerAngle, 0.5f);
  c.body->velocity = {0, 0, 200 / 3.6f};
  c.controller->steering = 0.1f;  // a small input at speed stays small
  run(0.02f);
  // Full input again, with a second to take effect, so the angle read is the lock at this speed
  // and not the result of the small input.
  c.controller->steering = 1;
  run(1);
  EXPECT_LT(c.controller->steerAngle(), standing / 2);
}

TEST_F(VehicleTest, BrakeHandbrakeClutchAndCutGasEachStopTheDrive) {
  // The limits differ in kind. Brake and handbrake must take off much of the speed, while 99 only
  // asks that a car without drive gets slower than its starting 100 km/h. The last row changes
  // nothing and serves as the comparison.
  struct Case {
    const char* name;
    // Called after the throttle has been set to 1 in the same step, so a row can overrule it, as
    // the brake row does.
    void (*set)(VehicleController&);
    float maxKmhAfter;  // after 2 s from 100 km/h with full throttle
  } cases[] = {
      {"brake", [](VehicleController& v) { v.brake = 1; v.throttle = 0; }, 5},
      {"handbrake", [](VehicleController& v) { v.handbrake = true; }, 60},
      {"clutch pressed", [](VehicleController& v) { v.clutch = 1; }, 99},
      {"gas cut", [](VehicleController& v) { v.cutGas = true; }, 99},
      {"nothing", [](VehicleController&) {}, 1000},
  };
  // Speed of the row that changes nothing. It must end above 100 km/h, otherwise the clutch and
  // gas rows could pass on a car that slows down even under full throttle.
  float free = 0;
  for (const Case& k : cases) {
    reset();
    ground();
    Car c = car("Car", {0, 0.75f, 0});
    c.controller->useInputAxes = false;
    c.controller->autoReverse = false;  // a stopped car stays stopped
    run(1);
    c.body->velocity = {0, 0, 100 / 3.6f};
    c.controller->direction = 1;
    // The inputs are written again for each step because cutGas is cleared after every step; set
    // once, it would cut the gas for a single step.
    run(2, [&](int) {
      c.controller->throttle = 1;
      k.set(*c.controller);
    });
    const float kmh = c.controller->speedKmh();
    EXPECT_LT(kmh, k.maxKmhAfter) << k.name;
    if (std::string(k.name) == "nothing") free = kmh;
    EXPECT_FALSE(c.controller->cutGas) << k.name;  // cleared after every step
    EXPECT_EQ(c.controller->direction, 1) << k.name;
  }
  EXPECT_GT(free, 100);  // the throttle alone speeds the car up
}

TEST_F(VehicleTest, BrakingAtAStandstillReversesAndThrottleGoesForwardAgain) {
  ground();
  Car c = car("Car", {0, 0.75f, 0});
  c.controller->useInputAxes = false;
  run(1);
  c.controller->brake = 1;
  run(3);
  EXPECT_EQ(c.controller->direction, -1);
  EXPECT_EQ(c.controller->gear(), -1);
  EXPECT_LT(c.position().z, -3);
  EXPECT_LT(c.body->velocity.z, -1);
  c.controller->brake = 0;
  // The car is still rolling backwards at more than 1 m/s, so the throttle has to stop it before
  // it can move forwards.
  c.controller->throttle = 1;
  run(3);
  EXPECT_EQ(c.controller->direction, 1);
  EXPECT_GT(c.body->velocity.z, 1);
  // Without automatic reverse the brake only brakes.
  c.controller->autoReverse = false;
  c.controller->throttle = 0;
  c.controller->brake = 1;
  // Long enough to stop the car and then to show any reversing, which took less than 3 s from
  // standstill above.
  run(4);
  EXPECT_EQ(c.controller->direction, 1);
  EXPECT_GT(c.body->velocity.z, -0.1f);
}

TEST_F(VehicleTest, WheelContactPerWheelAndOutOfRange) {
  ground();
  // The kerb covers x from -5 to -1 and is 0.3 high. The wheels stand 1.6 m apart, so a car at x
  // -0.6 has them at about -1.4 and 0.2: one side on the kerb, the other on the ground.
  staticBox("Kerb", {-3, 0.15f, 0}, {4, 0.3f, 6});  // under the left wheels only
  Car c = car("Car", {-0.6f, 1.4f, 0});
  c.controller->useInputAxes = false;
  EXPECT_FALSE(c.controller->wheelGrounded(0));  // nothing simulated yet
  EXPECT_EQ(c.controller->wheelCount(), 4);
  // Valid indexes here are 0 to 3. One outside them throws and is not reported as a wheel in the
  // air.
  EXPECT_THROW(c.controller->wheelGrounded(4), MissingReference);
  EXPECT_THROW(c.controller->wheelGrounded(-1), MissingReference);
  run(3);
  EXPECT_EQ(c.grounded(), 4);
  c.transform().setPosition(c.position() + Vec3{0, 8, 0});
  // Two short steps, in which the car hardly falls, so contact from before the lift must not
  // linger.
  run(0.04f);
  EXPECT_EQ(c.grounded(), 0);
  // A hidden car keeps its four wheels, none on the ground; a hidden wheel is no wheel.
  c.transform().setPosition(c.position() + Vec3{0, -8, 0});
  run(1);
  c.object->setActive(false);
  // No step runs between hiding the car and asking, so the answers cannot wait for the next
  // simulation step.
  EXPECT_EQ(c.controller->wheelCount(), 4);
  EXPECT_EQ(c.grounded(), 0);
  EXPECT_THROW(c.controller->wheelGrounded(4), MissingReference);
  c.object->setActive(true);
  c.object->findChild("WheelFL")->setActive(false);
  EXPECT_EQ(c.controller->wheelCount(), 3);
}

TEST_F(VehicleTest, InputAxesFeedTheControllerAndCodeOverridesThemForAFrame) {
  ground();
  Car c = car("Car", {0, 0.75f, 0});
  input().setAxisOverride("throttle", 1);
  input().setAxisOverride("steering", -0.5f);
  run(2);
  EXPECT_FLOAT_EQ(c.controller->throttle, 1);
  EXPECT_FLOAT_EQ(c.controller->steering, -0.5f);
  EXPECT_GT(c.controller->speedKmh(), 20);
  EXPECT_LT(c.position().x, 0);  // left
  // Code that writes an input before the step wins over the axis for that step.
  const float before = c.controller->speedKmh();
  // The axis override still asks for full throttle, so a field that reads 0 afterwards shows that
  // the written value won. The callback refers to the local car by reference and is removed below,
  // before that variable goes away.
  c.object->addComponent<FixedStep>().step = [&] { c.controller->throttle = 0; };
  run(1);
  EXPECT_FLOAT_EQ(c.controller->throttle, 0);
  EXPECT_LT(c.controller->speedKmh(), before);  // coasting
  // Off: the fields keep what code wrote.
  c.object->getComponent<FixedStep>()->step = nullptr;
  c.controller->useInputAxes = false;
  // The throttle axis is still overridden to 1, so 0.25 can last only if the axes are no longer
  // read.
  c.controller->throttle = 0.25f;
  run(0.1f);
  EXPECT_FLOAT_EQ(c.controller->throttle, 0.25f);
}

TEST_F(VehicleTest, ActiveVehicleIsTheOneEnabledLast) {
  ground();
  Car a = car("A", {0, 0.75f, 0});
  Car b = car("B", {5, 0.75f, 0});
  EXPECT_EQ(VehicleController::active(scene()), b.controller);
  b.object->setActive(false);
  EXPECT_EQ(VehicleController::active(scene()), a.controller);
  a.controller->setEnabled(false);
  EXPECT_EQ(VehicleController::active(scene()), nullptr);
  // B comes back first and A second, so A wins although B was created later: the order of enabling
  // decides, not the order of creation.
  b.object->setActive(true);
  a.controller->setEnabled(true);
  EXPECT_EQ(VehicleController::active(scene()), a.controller);
}

TEST_F(VehicleTest, DisabledControllerLeavesAPlainBody) {
  ground();
  Car c = car("Car", {0, 0.75f, 0});
  c.controller->useInputAxes = false;
  run(1);
  const float riding = c.position().y;
  c.controller->setEnabled(false);
  // Must not move the car while the controller is off. It stays set, and that is why the car
  // drives off past z = 1 once the controller is enabled again.
  c.controller->throttle = 1;
  run(2);
  EXPECT_EQ(c.grounded(), 0);
  // Without the springs the 0.6 m high body box lies on the ground, which puts its centre at 0.3.
  EXPECT_NEAR(c.position().y, 0.3f, 0.05f);  // down on its box
  EXPECT_NEAR(c.position().z, 0, 0.05f);
  c.controller->setEnabled(true);
  run(2);
  EXPECT_EQ(c.grounded(), 4);
  EXPECT_NEAR(c.position().y, riding, 0.05f);
  EXPECT_GT(c.position().z, 1);
}

TEST_F(VehicleTest, TriggerZonesDoNotHoldTheWheelsUp) {
  ground();
  // The zone reaches from the ground up to y = 0.5, all round the car. If it carried the wheels,
  // the body would ride half a metre higher, at 1.1 or more, and break the 0.85 limit.
  SceneObject& zone = staticBox("Zone", {0, 0.25f, 0}, {10, 0.5f, 10});
  zone.getComponent<BoxCollider>()->setTrigger(true);
  Car c = car("Car", {0, 0.75f, 0});
  run(2);
  EXPECT_EQ(c.grounded(), 4);
  EXPECT_LT(c.position().y, 0.85f);
}

TEST_F(VehicleTest, CopiesDriveOnTheirOwn) {
  ground();
  Car c = car("Car", {0, 0.75f, 0});
  c.controller->useInputAxes = false;
  // Changed on the live car, so the copy must take over current field values and not the defaults.
  c.controller->maxSteerAngle = 20;
  // Hidden before copying so that the original never moves: its z is compared with exactly 0 at
  // the end. The copy is then switched on explicitly.
  c.object->setActive(false);
  SceneObject& copy = scene().instantiate(*c.object, {10, 0.75f, 0}, Quat::identity());
  copy.setActive(true);
  auto* v = copy.getComponent<VehicleController>();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->maxSteerAngle, 20);
  v->throttle = 1;
  run(2);
  EXPECT_GT(copy.transform().position().z, 3);
  EXPECT_EQ(c.position().z, 0);
  EXPECT_EQ(VehicleController::active(scene()), v);
}

TEST_F(VehicleTest, ReflectedByName) {
  const TypeInfo* t = reflect::findType("VehicleController");
  ASSERT_NE(t, nullptr);
  Car c = car("Car", {0, 0.75f, 0});
  std::string error, out;
  EXPECT_TRUE(reflect::setField(*c.controller, "throttle", "0.5", error)) << error;
  EXPECT_TRUE(reflect::setField(*c.controller, "direction", "-1", error)) << error;
  EXPECT_TRUE(reflect::setField(*c.controller, "cutGas", "true", error)) << error;
  EXPECT_EQ(c.controller->throttle, 0.5f);
  EXPECT_EQ(c.controller->direction, -1);
  EXPECT_TRUE(c.controller->cutGas);
  // These names are looked up as text, so renaming a method would still compile; this loop notices
  // the missing name.
  for (const char* m : {"speedKmh", "wheelGrounded", "wheelCount", "gear", "engineRpm"})
    EXPECT_TRUE(std::any_of(t->methods.begin(), t->methods.end(), [&](const auto& x) { return x.name == m; })) << m;
  EXPECT_NE(reflect::findType("VehicleWheel"), nullptr);
  EXPECT_NE(reflect::findType("ChaseCamera"), nullptr);
}

}  // namespace
}  // namespace mf::test
