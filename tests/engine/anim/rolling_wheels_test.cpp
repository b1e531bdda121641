// A vehicle moved along a path turns its wheels by the distance it rolls.
#include "engine/anim/rolling_wheels.h"

#include "engine/core/scene_object.h"
#include "tests/engine/anim/anim_fixture.h"

namespace mf::test {
namespace {

class Rolling : public AnimationData {
protected:
  Rolling() {
    wheels.wheels = List<std::string>({"*/wheel_fl", "*/wheel_ml"});  // this model has no middle wheels
    wheels.radius = 0.5f;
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

}  // namespace
}  // namespace mf::test
