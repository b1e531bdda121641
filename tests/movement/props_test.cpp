/*
 * Checks props whose motion follows the state of something else: a wheel's tween follows the
 * robot's animation state, and the wings' animators follow the active flag of the body that lists
 * them. The wheel is polled, so a frame must run after each change, while the wings must react
 * within the activation call itself.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/ui_rotation_tween.h"
#include "engine/core/log.h"
#include "movement/wheelmove.h"
#include "movement/wings.h"
#include "movement_fixture.h"

namespace mf::test {
namespace {

TEST_F(MovementTest, WheelSpinsOnlyWhileTheRobotRuns) {
  SceneObject& robot = scene().createObject("Robot");
  Animator& anim = robot.addComponent<Animator>();
  anim.controller = "animations/enemy_controller.yaml";  // "run" first, then "idle"
  SceneObject& wheel = scene().createObject("Wheel");
  auto& spin = wheel.addComponent<UIRotationTween>();
  // Starting with the tween off proves that the first frame switches it on.
  spin.setEnabled(false);
  wheel.addComponent<wheelmove>().player = anim;
  run(kFixedStep);
  EXPECT_TRUE(spin.enabled());
  anim.play("idle");
  run(kFixedStep);
  EXPECT_FALSE(spin.enabled());
  anim.play("run");
  run(kFixedStep);
  EXPECT_TRUE(spin.enabled());
}

TEST_F(MovementTest, WheelWithoutItsTweenEndsTheStep) {
  SceneObject& robot = scene().createObject("Robot");
  Animator& anim = robot.addComponent<Animator>();
  anim.controller = "animations/enemy_controller.yaml";
  // This wheel gets no tween, so the update has nothing to switch and must report that in the log.
  scene().createObject("Wheel").addComponent<wheelmove>().player = anim;
  log::Capture capture;
  run(kFixedStep);
  EXPECT_TRUE(capture.contains("missing reference in wheelmove.update on /Wheel: the reference is empty"));
}

TEST_F(MovementTest, WingsAnimateWhileTheirObjectIsActive) {
  SceneObject& body = scene().createObject("Flyer");
  body.setActive(false);
  std::vector<Animator*> animators;
  auto& w = body.addComponent<wings>();
  for (const char* name : {"WingL", "WingR"}) {
    SceneObject& wing = scene().createObject(name);
    Animator& a = wing.addComponent<Animator>();
    // The animators begin disabled, so finding them enabled after activation can only be the work
    // of `wings`.
    a.setEnabled(false);
    animators.push_back(&a);
    w.wing.push_back(Ref<SceneObject>(wing));
  }
  body.setActive(true);
  for (Animator* a : animators) EXPECT_TRUE(a->enabled());
  body.setActive(false);
  for (Animator* a : animators) EXPECT_FALSE(a->enabled());
}

}  // namespace
}  // namespace mf::test
