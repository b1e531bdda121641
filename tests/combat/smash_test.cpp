// The tiger's smash on the real gameplay scene: the button hides while the blow runs, the blow's
// cue strikes with the claws and shows the body effect, and 2 s later the effect goes and the
// button is back.
#include "combat_fixture.h"
#include "engine/anim/animator.h"
#include "engine/kits/launcher/launcher.h"
#include "movement/neweffects.h"

namespace combat_test {
namespace {

class TigerSmash : public gameplay_test::GameplayScene {
protected:
  void SetUp() override {
    enter(1);  // a tiger level
    startMission();
  }
};

TEST_F(TigerSmash, HidesTheButtonStrikesOnTheCueAndRestoresTwoSecondsLater) {
  auto& fx = *at("/Player/Tiger").getComponent<neweffects>();
  auto& claws = *at("/Player/Tiger/Claws").getComponent<mf::Launcher>();
  const std::string button = "/Canvas/HUD/Controls/TigerControls/Smash";
  const std::string effect = "/Player/Tiger/SmashEffect";
  ASSERT_TRUE(active("/Player/Tiger"));
  EXPECT_TRUE(active(button));
  EXPECT_FALSE(active(effect));
  const int struck = claws.shotsFired();

  fx.Smash();
  EXPECT_FALSE(active(button)) << "hidden as soon as the blow starts";
  EXPECT_EQ(at("/Player/Tiger").getComponent<mf::Animator>()->currentStateName(), "attack");
  run(0.2f);
  EXPECT_FALSE(active(effect)) << "the blow has not landed yet";
  EXPECT_EQ(claws.shotsFired(), struck);
  run(0.2f);  // past the cue at 0.35 s
  EXPECT_TRUE(active(effect));
  EXPECT_EQ(claws.shotsFired(), struck + 1);
  // A second press while the blow runs (0.7 s) keeps the button hidden; the running blow goes on
  // rather than starting over, so it lands once.
  run(0.15f);
  fx.Smash();
  EXPECT_FALSE(active(button));
  run(0.4f);
  EXPECT_EQ(claws.shotsFired(), struck + 1);
  run(1.3f);  // 2.25 s from the start: just before the restore, 2 s after the cue
  EXPECT_TRUE(active(effect));
  EXPECT_FALSE(active(button));
  run(0.2f);
  EXPECT_FALSE(active(effect));
  EXPECT_TRUE(active(button));
  // Once it is over, the next press is a new blow.
  fx.Smash();
  run(0.4f);
  EXPECT_EQ(claws.shotsFired(), struck + 2);
  EXPECT_TRUE(active(effect));
  EXPECT_FALSE(active(button));
}

}  // namespace
}  // namespace combat_test
