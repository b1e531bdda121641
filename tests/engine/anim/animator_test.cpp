/*
 * Plays small clips and controllers, written into a temporary data folder, on a robot built in
 * code, and checks poses, state names and events after a known number of frames. The robot's child
 * names match the part paths in the clips, and two probes on it record the events through methods
 * registered by name. A test sets a controller path, steps the world and reads the result, so game
 * time moves only as the test says. Faulty texts must be refused with a message that points to the
 * mistake. The last test switches to the shipped data folder and has to put the shared settings
 * back.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/animation_system.h"
#include "engine/anim/legacy_animation.h"
#include "engine/anim/ui_rotation_tween.h"
#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/data_path.h"
#include "tests/engine/anim/anim_fixture.h"
#include "engine/reflect/describe.h"

namespace mf {
namespace test {

// Records the animation events it receives, with the game time of each.
class EventProbe : public Behaviour {
  MF_COMPONENT(EventProbe, Behaviour)
public:
  std::vector<std::pair<double, std::string>> heard;
  // Takes the event's argument, while boom() takes none, so the probe covers both forms of event
  // method.
  void hit(std::string arg) { heard.emplace_back(world().time().time, std::move(arg)); }
  void boom() { ++booms; }
  int booms = 0;
};
// A clip names its event method as text, and these registered names are what that text is matched
// with. Renaming one here without changing the clips would leave their events unheard.
MF_DESCRIBE(EventProbe) {
  t.method("hit", &EventProbe::hit);
  t.method("boom", &EventProbe::boom);
}

namespace {

class Animation : public AnimationData {
protected:
  // The base class has already made the folder and the members below already exist when this body
  // runs. The files only have to be there before a test sets a controller.
  Animation() {
    // Over one second the left leg turns from 0 to 90 degrees about x. The track without a part
    // moves the animator's own object from height 0 to 2.
    write("animations/walk.yaml",
          "length: 1.0\nloop: true\n"
          "tracks:\n  - part: Legs/Left\n    rotation: [[0, 0, 0, 0], [1, 90, 0, 0]]\n"
          "  - position: [[0, 0, 0, 0], [1, 0, 2, 0]]\n"
          "events:\n  - {time: 0.25, function: hit, arg: step}\n");
    // Does not loop, and its event sits exactly on the last moment, 0.5 s, where a step that ends
    // the clip could easily miss it.
    write("animations/attack.yaml",
          "length: 0.5\ntracks:\n  - part: Legs\n    scale: [[0, 1, 1, 1], [0.5, 2, 2, 2]]\n"
          "events:\n  - {time: 0.5, function: boom}\n");
    write("animations/robot.yaml",
          "default: walk\nstates:\n  - {name: walk, clip: animations/walk.yaml}\n"
          "  - {name: attack, clip: animations/attack.yaml, next: walk}\n");
  }
  // Declared parent first, because members are initialised in this order and each child needs its
  // parent.
  SceneObject& robot = scene.createObject("robot");
  SceneObject& legs = scene.createObject("Legs", &robot);
  SceneObject& left = scene.createObject("Left", &legs);
  EventProbe& first = robot.addComponent<EventProbe>();
  // A second probe on the same object shows that an event reaches more than the first behaviour
  // that has the method.
  EventProbe& second = robot.addComponent<EventProbe>();
  Animator& animator = robot.addComponent<Animator>();
};

TEST_F(Animation, EventsFireOncePerPassAtTheirTimeOnEveryBehaviour) {
  animator.controller = "animations/robot.yaml";
  run(50, 0.1f);  // five passes of the one-second walk
  ASSERT_EQ(first.heard.size(), 5u);
  EXPECT_EQ(second.heard.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    // Raised in the frame whose step crosses 0.25 s into the pass: the one ending at .3.
    EXPECT_NEAR(first.heard[i].first, static_cast<double>(i) + 0.3, 1e-4);
    EXPECT_EQ(first.heard[i].second, "step");
  }
}

TEST_F(Animation, PausedGameRaisesNoEventsAndHoldsThePose) {
  animator.controller = "animations/robot.yaml";
  // Stops at 0.2 s, just before the event at 0.25 s, so a clip that kept moving during the pause
  // would raise it straight away.
  run(2, 0.1f);
  const Vec3 pose = robot.transform().localPosition();
  world.time().timeScale = 0;
  run(100, 0.1f);
  EXPECT_TRUE(first.heard.empty());
  EXPECT_EQ(robot.transform().localPosition(), pose);
  world.time().timeScale = 1;
  // The clip goes from 0.2 to 0.3 s and passes the event once. Exactly one event also shows that
  // the 100 paused frames were not saved up and played now.
  run(1, 0.1f);
  EXPECT_EQ(first.heard.size(), 1u);
}

TEST_F(Animation, ClipsPoseTheNamedPartsBetweenKeys) {
  animator.controller = "animations/robot.yaml";
  // Half of the one-second clip, so both tracks are midway between their keys: 45 of 90 degrees
  // and height 1 of 2.
  run(5, 0.1f);
  EXPECT_NEAR(left.transform().localEulerAngles().x, 45.0f, 0.01f);
  EXPECT_NEAR(robot.transform().localPosition().y, 1.0f, 1e-4f);
}

TEST_F(Animation, PlayingAStateRunsItsClipThenItsNextState) {
  animator.controller = "animations/robot.yaml";
  // The state is known before a frame has run, right after the controller path is set.
  EXPECT_EQ(animator.currentStateName(), "walk");
  run(1, 0.1f);
  animator.play("attack");
  EXPECT_EQ(animator.currentStateName(), "attack");
  run(1, 0.1f);
  // The attack is 0.1 s in. Left running, it reaches 0.4 s after the next three frames and its end
  // at 0.5 s with one more; started over, it would be at 0.4 s by then and no event would have
  // come.
  animator.play("attack");  // asking again leaves it running
  run(3, 0.1f);
  EXPECT_EQ(animator.currentStateName(), "attack");
  EXPECT_EQ(first.booms, 0);
  run(1, 0.1f);
  EXPECT_EQ(first.booms, 1) << "the event at the very end of a clip that does not loop";
  EXPECT_EQ(animator.currentStateName(), "walk");
  // The last key was applied before the change to walk. That clip has no scale track for the legs,
  // so the value of 2 stays.
  EXPECT_NEAR(legs.transform().localScale().x, 2.0f, 1e-4f);
}

TEST_F(Animation, UnknownStatesAndBadControllersAreLoggedNotFatal) {
  animator.controller = "animations/robot.yaml";
  log::Capture capture;
  animator.play("fly");
  EXPECT_TRUE(capture.contains("animator on /robot: no state \"fly\" in animations/robot.yaml"));
  EXPECT_EQ(animator.currentStateName(), "walk");

  // The default names a state that is not in the list, which makes the whole controller unusable.
  write("animations/broken.yaml", "default: run\nstates:\n  - {name: walk, clip: animations/walk.yaml}\n");
  animator.controller = "animations/broken.yaml";
  capture.clear();
  run(1, 0.1f);
  EXPECT_EQ(animator.currentStateName(), "");
  // Both the frame and the name query need the controller, yet the failure is logged once and not
  // again at each use.
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_NE(capture.lines()[0].find("broken.yaml, line 1: default: no such state"), std::string::npos)
      << capture.lines()[0];
}

// The last text holds byte c3, which in UTF-8 must be followed by a continuation byte, and 28 is
// not one. Its literal is split before "el" because e is a hex digit and would otherwise become
// part of the escape.
TEST_F(Animation, ClipAndControllerMistakesNameLineAndKey) {
  struct Case {
    const char* text;
    const char* error;
  } clips[] = {
      {"length: 1\ntracks:\n  - {part: A, spin: [[0, 0, 0, 0]]}\n", "line 3: track: unknown key \"spin\""},
      {"length: 1\ntracks:\n  - {part: A, position: [[0, 0, 0]]}\n", "line 3: position: expected [time, x, y, z]"},
      {"length: 1\ntracks:\n  - {position: [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}\n", "key times must not go backwards"},
      {"length: 1\nevents:\n  - {time: 2, function: hit}\n", "line 3: time: outside the clip's length"},
      {"length: 0\n", "line 1: length: must be above 0"},
      // Clips are read with the same limits as scenes.
      {"length: 1\ntracks:\n  - &t {part: A}\n  - *t\n", "line 3: expected plain values, found an anchor"},
      {"length: 1\ntracks:\n  - {part: \"Wh\xc3\x28" "el\"}\n", "line 3: expected UTF-8 text"},
  };
  for (const Case& c : clips) {
    std::string error;
    EXPECT_FALSE(anim::parseClip(c.text, "t", error));
    // Looks for a part of the message, so the words around the line and key may change without
    // breaking the test.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::string error;
  // Loading a controller loads its clips as well, so a missing clip file is an error of the
  // controller, reported at the state that names it.
  EXPECT_FALSE(anim::parseController("states:\n  - {name: a, clip: animations/nothere.yaml}\n", "c", error));
  EXPECT_NE(error.find("line 2: clip \"animations/nothere.yaml\" did not load"), std::string::npos) << error;
  // The clip named here exists in the fixture's folder, which leaves the repeated name as the one
  // mistake.
  EXPECT_FALSE(anim::parseController(
      "states:\n  - {name: a, clip: animations/walk.yaml}\n  - {name: a, clip: animations/walk.yaml}\n", "c", error));
  EXPECT_NE(error.find("named twice"), std::string::npos) << error;
}

TEST_F(Animation, LegacyAnimationPlaysItsClipWhileEnabled) {
  SceneObject& fan = scene.createObject("fan");
  // The fan gets its own Legs and Left, so the part paths in the walk clip find objects under it
  // too.
  SceneObject& leg = scene.createObject("Legs", &fan);
  scene.createObject("Left", &leg);
  LegacyAnimation& a = fan.addComponent<LegacyAnimation>();
  a.clip = "animations/walk.yaml";
  a.setEnabled(false);
  a.setEnabled(true);  // plays automatically the first time it is enabled
  run(5, 0.1f);
  EXPECT_NEAR(fan.transform().localPosition().y, 1.0f, 1e-4f);
  a.setEnabled(false);
  // Another half second would have finished the pass. The unchanged height shows that disabling
  // holds the clip where it is, and isPlaying() stays true until stop() is called.
  run(5, 0.1f);
  EXPECT_NEAR(fan.transform().localPosition().y, 1.0f, 1e-4f);
  EXPECT_TRUE(a.isPlaying());
  a.stop();
  EXPECT_FALSE(a.isPlaying());
}

TEST_F(Animation, RotationTweenSpinsOnlyWhileEnabled) {
  SceneObject& wheel = scene.createObject("wheel");
  UIRotationTween& spin = wheel.addComponent<UIRotationTween>();
  spin.degreesPerSecond = {0, 90, 0};
  // 90 degrees a second for 0.5 s gives 45. Comparing rotations by the angle between them avoids
  // depending on how they split into Euler angles.
  run(5, 0.1f);
  EXPECT_NEAR(angleBetween(wheel.transform().localRotation(), Quat::fromEulerDegrees(0, 45, 0)), 0.0f, 0.01f);
  spin.setEnabled(false);
  run(5, 0.1f);
  EXPECT_NEAR(angleBetween(wheel.transform().localRotation(), Quat::fromEulerDegrees(0, 45, 0)), 0.0f, 0.01f);
}

TEST(ShippedAnimations, EveryFileLoads) {
  platform::setDataDir(MF_DATA_DIR);
  // The cache is emptied on both sides of this test: first so that files are really read from the
  // shipped folder, and at the end so that later tests don't get these clips under the same names.
  anim::clearCache();
  for (const auto& e : std::filesystem::directory_iterator(std::string(MF_DATA_DIR) + "/animations")) {
    const std::string asset = "animations/" + e.path().filename().string();
    // A new capture for each file, so the message printed on failure belongs to that file.
    log::Capture capture;
    // The file name's ending decides which loader is used, so a controller saved without it would
    // be read as a clip and fail.
    const bool ok = asset.ends_with("_controller.yaml") ? anim::loadController(asset) != nullptr
                                                        : anim::loadClip(asset) != nullptr;
    EXPECT_TRUE(ok) << asset << ": " << (capture.lines().empty() ? "" : capture.lines()[0]);
  }
  anim::clearCache();
  platform::setDataDir("data");
}

}  // namespace
}  // namespace test
}  // namespace mf
