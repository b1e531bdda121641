// Blend states: clips mixed by the body's speed, in step; the airborne state; tracks that name
// every look of a body through "*".
#include "engine/anim/animator.h"
#include "engine/anim/blend_player.h"
#include "engine/core/scene_object.h"
#include "tests/engine/anim/anim_fixture.h"

namespace mf {
namespace {

// Builds a body whose move state blends three clips by speed: still at 0, stride at 2 and sprint
// at 6. Tests give the speed and ground contact through setMotion(), step the world and read the
// left leg's angle or the legs' position.
class Blend : public test::AnimationData {
protected:
  Blend() {
    // Standing leaves the hips where the model has them; striding and sprinting lift them.
    write("animations/still.yaml", "length: 2.0\nloop: true\ntracks:\n  - part: Legs/Left\n    rotation: [[0, 0, 0, 0]]\n");
    // Turns the leg 100 degrees in one second, while the sprint below turns it 200 in half a
    // second. At the same phase the sprint's angle is twice the stride's, so a mix of the two can
    // be told from either clip alone.
    write("animations/stride.yaml",
          "length: 1.0\nloop: true\ntracks:\n  - part: Legs/Left\n    rotation: [[0, 0, 0, 0], [1, 100, 0, 0]]\n"
          "  - part: Legs\n    position: [[0, 0, 1, 0]]\n");
    write("animations/sprint.yaml",
          "length: 0.5\nloop: true\ntracks:\n  - part: Legs/Left\n    rotation: [[0, 0, 0, 0], [0.5, 200, 0, 0]]\n"
          "  - part: Legs\n    position: [[0, 0, 1, 0]]\n");
    write("animations/hop.yaml", "length: 0.5\ntracks:\n  - part: Legs\n    scale: [[0, 1, 1, 1], [0.5, 1, 2, 1]]\n");
    write("animations/strike.yaml", "length: 0.5\ntracks:\n  - part: Legs/Left\n    rotation: [[0, 0, 0, 30]]\n");
    write("animations/body.yaml",
          "default: move\nairborne: hop\nstates:\n"
          "  - name: move\n    blend:\n      - {clip: animations/still.yaml, at: 0}\n"
          "      - {clip: animations/stride.yaml, at: 2}\n      - {clip: animations/sprint.yaml, at: 6}\n"
          "  - {name: hop, clip: animations/hop.yaml}\n"
          "  - {name: attack, clip: animations/strike.yaml, next: move}\n");
    // Set before the controller, so that 0.3 is the rest height the legs have to return to when no
    // playing clip moves them.
    legs.transform().setLocalPosition({0, 0.3f, 0});
    animator.controller = "animations/body.yaml";
  }
  float leftAngle() const { return left.transform().localEulerAngles().x; }

  // The order matters: parents come before children, and the animator exists before the
  // constructor body sets its controller.
  SceneObject& body = scene.createObject("body");
  SceneObject& legs = scene.createObject("Legs", &body);
  SceneObject& left = scene.createObject("Left", &legs);
  Animator& animator = body.addComponent<Animator>();
};

TEST(BlendMix, TheTwoClipsAroundTheSpeedAndTheirWeights) {
  // The clips can be null because the mix is worked out here from the speeds alone.
  const std::vector<BlendPoint> points = {{nullptr, 0}, {nullptr, 2}, {nullptr, 6}};
  // a and b are positions in the list and weight is the share of b. Speed 5 lies between 2 and 6,
  // so the share is (5 - 2) / (6 - 2) = 0.75. A speed equal to a middle point starts the next pair
  // with weight 0. Below the first point the first clip plays alone, and above the last the rate
  // grows: 12 / 6 = 2.
  struct Case {
    float speed;
    std::size_t a, b;
    float weight, rate;
  } cases[] = {
      {-1, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, {1, 0, 1, 0.5f, 1}, {2, 1, 2, 0, 1},
      {5, 1, 2, 0.75f, 1}, {6, 2, 2, 0, 1}, {12, 2, 2, 0, 2},  // above the last: faster
  };
  for (const Case& c : cases) {
    const BlendPlayer::Mix m = BlendPlayer::mixAt(points, c.speed);
    EXPECT_EQ(m.a, c.a) << c.speed;
    EXPECT_EQ(m.b, c.b) << c.speed;
    EXPECT_FLOAT_EQ(m.weight, c.weight) << c.speed;
    EXPECT_FLOAT_EQ(m.rate, c.rate) << c.speed;
  }
}

TEST_F(Blend, ClipsMixByTheSpeedAtOnePhase) {
  animator.setMotion(2, true);  // the stride alone
  // A quarter of the stride's one second, so 25 of its 100 degrees.
  run(5, 0.05f);
  EXPECT_NEAR(leftAngle(), 25, 0.1f);
  // Halfway between stride and sprint the cycle takes 0.75 s. A quarter of it more brings both to
  // half a cycle: the stride at its 0.5 s (50 degrees), the sprint at its 0.25 s (100 degrees),
  // mixed evenly.
  animator.setMotion(4, true);
  // 15 steps of 0.0125 s make 0.1875 s, a quarter of the 0.75 s cycle. The phase goes from 0.25 to
  // 0.5, and the even mix of 50 and 100 degrees is 75.
  run(15, 0.0125f);
  EXPECT_NEAR(leftAngle(), 75, 0.5f);
}

TEST_F(Blend, APartThatTheClipsAtTheSpeedLeaveAloneGoesBackToRest) {
  // Mixes stride and sprint, which both hold the legs at height 1, so the result is 1 whatever the
  // weights.
  animator.setMotion(3, true);
  run(3, 0.05f);
  EXPECT_NEAR(legs.transform().localPosition().y, 1, 1e-4f);
  // The still clip has no track for this part. Without a return to rest the legs would stay at
  // height 1, where the last mix left them.
  animator.setMotion(0, true);  // standing does not move the legs' object
  run(1, 0.05f);
  EXPECT_NEAR(legs.transform().localPosition().y, 0.3f, 1e-4f);
}

TEST_F(Blend, OffTheGroundIsTheAirborneStateAndAnAttackPlaysOut) {
  run(1, 0.05f);
  animator.setMotion(1, false);
  // The change is made inside setMotion(): no frame runs between the call and this check.
  EXPECT_EQ(animator.currentStateName(), "hop");
  animator.setMotion(1, true);
  EXPECT_EQ(animator.currentStateName(), "move");
  animator.play("attack");
  animator.setMotion(0, false);
  EXPECT_EQ(animator.currentStateName(), "attack") << "the ground does not cut an attack short";
  // 0.55 s, just past the end of the half-second attack. The body then takes the attack's next
  // state, move, although it was last reported off the ground; the airborne state follows with the
  // next setMotion() call.
  run(11, 0.05f);
  EXPECT_EQ(animator.currentStateName(), "move");
  animator.setMotion(0, false);
  EXPECT_EQ(animator.currentStateName(), "hop");
}

TEST_F(Blend, AStarNamesTheSamePartInEveryLook) {
  SceneObject& tiger = scene.createObject("tiger");
  // Builds Orange/model/Tail and Snow/model/Tail, two looks that differ only in the name the star
  // stands for.
  for (const char* coat : {"Orange", "Snow"})
    scene.createObject("Tail", &scene.createObject("model", &scene.createObject(coat, &tiger)));
  scene.createObject("Tail", &scene.createObject("Claws", &tiger));  // not a look: no "model"
  // The track has one key, so the angle is 40 at whatever time it is read.
  write("animations/wag.yaml", "length: 1\nloop: true\ntracks:\n  - part: \"*/model/Tail\"\n    rotation: [[0, 0, 40, 0]]\n");
  // Names no default, and the test relies on the single state playing all the same.
  write("animations/tiger.yaml", "states:\n  - {name: wag, clip: animations/wag.yaml}\n");
  tiger.addComponent<Animator>().controller = "animations/tiger.yaml";
  run(2, 0.05f);
  for (const char* path : {"Orange/model/Tail", "Snow/model/Tail"})
    EXPECT_NEAR(tiger.findChild(path)->transform().localEulerAngles().y, 40, 0.01f) << path;
  // Claws also has a Tail, but not below a "model", so the path does not match and the part must
  // stay unturned.
  EXPECT_NEAR(tiger.findChild("Claws/Tail")->transform().localEulerAngles().y, 0, 0.01f);
}

TEST_F(Blend, ControllerMistakesNameLineAndKey) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"states:\n  - {name: a, clip: animations/still.yaml, blend: [{clip: animations/still.yaml, at: 0}]}\n",
       "line 2: state: needs \"name\" and either \"clip\" or \"blend\""},
      {"states:\n  - name: a\n    blend:\n      - {clip: animations/still.yaml, at: 2}\n      - {clip: animations/stride.yaml, at: 1}\n",
       "line 5: at: speeds must rise from one clip to the next"},
      {"states:\n  - name: a\n    blend:\n      - {clip: animations/still.yaml}\n", "line 4: blend: needs \"clip\" and \"at\""},
      {"states:\n  - name: a\n    blend: []\n", "line 3: blend: expected a list of {clip, at}"},
      {"airborne: fly\nstates:\n  - {name: a, clip: animations/still.yaml}\n", "line 1: airborne: no such state"},
  };
  // The clips named in these texts exist in the fixture's folder, so each refusal comes from the
  // mistake under test and not from a clip that failed to load.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(anim::parseController(c.text, "c", error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace mf
