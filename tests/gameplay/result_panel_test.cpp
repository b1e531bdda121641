// The outcome panels' figures: the stars a win earns, the coins, the time taken, and the reward
// counting up while the game is paused under the panel.
#include <gtest/gtest.h>

#include "gameplay/TimeController_KT.h"
#include "gameplay/resultpanel.h"
#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

TEST(ResultStars, OneForTheWinOneForTheCoinGoalOneForTheQuickerHalf) {
  struct Case {
    bool won;
    int coins, goal;
    float left, taken;
    int stars;
  };
  const Case cases[] = {
      {true, 0, 800, 10, 200, 1},     // just won
      {true, 800, 800, 10, 200, 2},   // every coin of the goal
      {true, 100, 800, 120, 60, 2},   // quick: more time left than taken
      {true, 900, 800, 100, 100, 3},  // both, half the limit exactly
      {false, 900, 800, 100, 10, 0},  // a lost mission wins nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(resultpanel::starsFor(c.won, c.coins, c.goal, c.left, c.taken), c.stars)
        << c.coins << "/" << c.goal << " coins, " << c.left << " s left, " << c.taken << " s taken";
}

TEST_F(GameplayScene, TheSuccessPanelShowsTheResultAndCountsTheRewardUpWhilePaused) {
  enter(4);
  startMission();
  run(3);
  manager().coinscount(50);
  outcome().Success();
  world.frame(kFrame);
  auto& panel = *at("/Canvas/SuccessPanel").getComponent<resultpanel>();
  const float taken = clock().timetaken, left = clock().timeToCompleteLevel;
  EXPECT_GT(taken, 2.5f);
  EXPECT_EQ(text("/Canvas/SuccessPanel/Coins/Value"), std::to_string(manager().coinsearned));
  EXPECT_EQ(text("/Canvas/SuccessPanel/Time/Value"), TimeController_KT::clockText(taken));
  const int stars = resultpanel::starsFor(true, manager().coinsearned, manager().targetcoins[3], left, taken);
  EXPECT_EQ(panel.starsWon(), stars);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(text("/Canvas/SuccessPanel/Stars/Star" + std::to_string(i)), i < stars ? "star" : "star-outline") << i;

  const int early = std::stoi(text("/Canvas/SuccessPanel/Reward/Value").substr(1));
  EXPECT_LT(early, 200) << "the count starts near 0";
  run(4.1f);
  ASSERT_EQ(world.time().timeScale, 0.0f) << "paused under the panel";
  EXPECT_EQ(text("/Canvas/SuccessPanel/Reward/Value"), "+1000");
}

TEST_F(GameplayScene, TheFailurePanelShowsTheCoinsAndTheTimeButNoReward) {
  enter(4);
  startMission();
  run(2);
  outcome().Failed();
  world.frame(kFrame);
  EXPECT_EQ(text("/Canvas/FailPanel/Coins/Value"), std::to_string(manager().coinsearned));
  EXPECT_EQ(text("/Canvas/FailPanel/Time/Value"), TimeController_KT::clockText(clock().timetaken));
  EXPECT_EQ(at("/Canvas/FailPanel").findChild("Reward"), nullptr);
}

}  // namespace
}  // namespace gameplay_test
