// A vehicle moved along a path turns its wheels by the distance it rolls.
#include "engine/anim/rolling_wheels.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "tests/engine/anim/anim_fixture.h"

namespace mf::test {
namespace {

class Rolling : public AnimationData {
protected:
  Rolling() {
    wheels.wheels = List<std::string>({"*/wheel_fl", "*/wheel_ml", "*/wheel_rl"});  // this model has no middle wheels
    wheels.steering = List<std::string>({"*/wheel_fl"});
    wheels.radius = 0.5f;
    wheels.wheelbase = 2.5f;
  }
  float angle() const { return front.transform().localEulerAngles().x; }
  // A quarter of the wheel's round turns it 90 degrees; an eighth, 45.
  void roll(float eighths) {
    car.transform().setPosition(car.transform().position() + car.transform().forward() * (eighths * 2 * kPi * 0.5f / 8));
    world.frame(0.02f);
  }

  SceneObject& car = scene.createObject("car");
  SceneObject& model = scene.createObject("van", &car);
  SceneObject& front = scene.createObject("wheel_fl", &model);
  SceneObject& rear = scene.createObject("wheel_rl", &model);
  RollingWheels& wheels = car.addComponent<RollingWheels>();
};

TEST_F(Rolling, TheWheelsTurnByTheDistanceRolledForwardOrBack) {
  car.transform().setRotation(Quat::fromEulerDegrees(0, 90, 0));  // heading along +x
  world.frame(0.02f);
  struct Step {
    float eighths;
    float angle;
  } steps[] = {{1, 45}, {0, 45}, {0.5f, 67.5f}, {-1, 22.5f}};
  for (const Step& s : steps) {
    roll(s.eighths);
    EXPECT_NEAR(angle(), s.angle, 0.05f) << s.eighths;
  }
}

TEST_F(Rolling, AMoveWhileSwitchedOffIsNotRolled) {
  world.frame(0.02f);
  roll(1);
  car.setActive(false);
  car.transform().setPosition({0, 0, 40});
  car.setActive(true);
  world.frame(0.02f);
  EXPECT_NEAR(angle(), 45, 0.05f);
}

// The way a wheel points, in degrees about the up axis from the car's own heading, read from its
// axle so that its roll does not enter into it.
float steerOf(const SceneObject& wheel) {
  const Vec3 axle = wheel.transform().localRotation() * Vec3::right();
  return std::atan2(-axle.z, axle.x) * kRadToDeg;
}

TEST_F(Rolling, TheFrontWheelsTurnIntoTheBendTheCarFollowsAndStayTurnedWhileItStands) {
  struct Case {
    const char* what;
    float curvature;  // per metre, positive where the heading grows
    float step;       // metres rolled a frame, negative reversing
    float steer;      // degrees
  } cases[] = {
      {"straight", 0, 0.1f, 0},
      {"a bend of 10 m", 0.1f, 0.1f, std::atan(0.25f) * kRadToDeg},
      {"the other way", -0.1f, 0.1f, -std::atan(0.25f) * kRadToDeg},
      {"reversing round the same bend", 0.1f, -0.1f, std::atan(0.25f) * kRadToDeg},
      {"tighter than the wheels go", 1.0f, 0.1f, 35},
      {"standing after the bend", 0.1f, 0, std::atan(0.25f) * kRadToDeg},
  };
  for (const Case& c : cases) {
    float heading = 0;
    for (int i = 0; i < 80; ++i) {
      // The last case rolls the bend first, then stands for the rest of the frames.
      const float step = c.step == 0 && i < 40 ? 0.1f : c.step;
      heading += c.curvature * step * kRadToDeg;
      car.transform().setRotation(Quat::fromEulerDegrees({0, heading, 0}));
      car.transform().setPosition(car.transform().position() + car.transform().forward() * step);
      world.frame(0.02f);
    }
    EXPECT_NEAR(steerOf(front), c.steer, 0.1f) << c.what;
    EXPECT_NEAR(steerOf(rear), 0, 1e-3f) << c.what << ": the rear wheels only roll";
  }
}

}  // namespace
}  // namespace mf::test
