/*
 * Checks the mission clock, the typed briefing with its narration, and the chain that releases
 * enemies one after another. The clock and briefing tests enter a level of the gameplay scene, set
 * remaining time or statement text directly, run frames and read back the texts on the canvas.
 * Per-level arrays start at 0, so level 14 uses entry 13, and a statement has to be replaced after
 * entering the level and before typing starts. The enemy chain runs in a small world of its own.
 */
#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/reflect/describe.h"
#include "gameplay/enemycounter.h"
#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

TEST(TimerText, MinutesAndSecondsOfTheRemainingTime) {
  struct Case {
    float t;
    const char* clock;
    const char* lastMinute;
  };
  // Seconds are cut, not rounded: 59.6 shows as 00:59, and 125.3 is two minutes and 5.3 seconds,
  // shown as 02:05. A null text leaves that format unchecked for the case.
  const Case cases[] = {
      {125.3f, "02:05", nullptr},
      {61.0f, "01:01", nullptr},
      {600.0f, "010:00", nullptr},
      {3599.9f, "059:59", nullptr},
      {59.6f, nullptr, "<color=#ff0000>00:59</color>"},
      {7.4f, nullptr, "<color=#ff0000>00:07</color>"},
      {0.0f, "00:00", "<color=#ff0000>00:00</color>"},
  };
  for (const Case& c : cases) {
    if (c.clock) {
      EXPECT_EQ(TimeController_KT::clockText(c.t), c.clock) << c.t;
    }
    if (c.lastMinute) {
      EXPECT_EQ(TimeController_KT::lastMinuteText(c.t), c.lastMinute) << c.t;
    }
  }
}

TEST_F(GameplayScene, TheLastMinuteTurnsRedAndSoundsTheWarning) {
  enter(13);
  const int limit = clock().timeToCompleteLevels[12];
  startMission();
  auto* warning = at("/TimeController/Warning").getComponent<mf::AudioSource>();
  clock().timeToCompleteLevel = 61.0f;
  world.frame(kFrame);
  // The text is written from the time before this frame is taken off. That is why exactly 61.0
  // still reads 01:01.
  EXPECT_EQ(text("/Canvas/HUD/TimeLeft"), "01:01");
  EXPECT_FALSE(warning->enabled());
  clock().timeToCompleteLevel = 59.6f;
  world.frame(kFrame);
  EXPECT_EQ(text("/Canvas/HUD/TimeLeft"), "<color=#ff0000>00:59</color>");
  EXPECT_TRUE(warning->enabled());
  EXPECT_TRUE(warning->isPlaying());
  EXPECT_FLOAT_EQ(clock().timetaken, limit - clock().timeToCompleteLevel);
  EXPECT_EQ(text("/Canvas/HUD/TimeTaken"), TimeController_KT::clockText(clock().timetaken));

  // The frame in which the time runs out shows the seconds before it, and fails the mission.
  clock().timeToCompleteLevel = 0.01f;
  world.frame(kFrame);
  EXPECT_EQ(text("/Canvas/HUD/TimeLeft"), "<color=#ff0000>00:00</color>");
  EXPECT_FALSE(TimeController_KT::starttimer);
  run(0.1f);
  EXPECT_TRUE(active("/Canvas/FailPanel"));
  // After the failure the time taken must stand still, so the text is kept and compared a second
  // later.
  const std::string taken = text("/Canvas/HUD/TimeTaken");
  run(1);
  EXPECT_EQ(text("/Canvas/HUD/TimeTaken"), taken);
}

TEST_F(GameplayScene, TheBriefingIsTypedACharacterEveryEightyMilliseconds) {
  enter(14);
  endStoryQuietly();
  const std::string statement(100, 'x');
  briefing().bottomstatements[13] = statement;
  briefing().startTyping();
  EXPECT_EQ(text("/Canvas/MissionPanel/Briefing"), "");
  // Typing waits half a second, then 0.08 s for the first character, which is due at 0.58 s. The
  // checks at 0.46 s and 0.62 s lie on either side of that.
  run(0.46f);
  EXPECT_EQ(text("/Canvas/MissionPanel/Briefing"), "");
  run(0.16f);
  EXPECT_EQ(text("/Canvas/MissionPanel/Briefing"), "x");
  // Each wait ends on a frame, so the whole text takes about 0.5 s + 100 x 0.08 s.
  run(7.7f);
  // 8.32 s have now run, short of the 8.5 s the whole text needs at least; the next check comes at
  // 8.72 s.
  EXPECT_LT(text("/Canvas/MissionPanel/Briefing").size(), 100u);
  run(0.4f);
  EXPECT_EQ(text("/Canvas/MissionPanel/Briefing"), statement);
}

TEST_F(GameplayScene, OneCopyOfTheBriefingWhateverIsPressedWhileItTypes) {
  const std::string statement = "The gang's missiles wait at the depot.";
  struct Case {
    const char* name;
    std::function<void(missions_KT&)> press;
  };
  const Case cases[] = {
      {"Skip twice", [](missions_KT& b) { b.skipstartstatement(); b.skipstartstatement(); }},
      {"Skip once", [](missions_KT& b) { b.skipstartstatement(); }},
      {"typing started again", [](missions_KT& b) { b.startTyping(); }},
  };
  for (const Case& c : cases) {
    enter(14);
    briefing().bottomstatements[13] = statement;
    manager().delaystartup();  // the story's end starts the typewriter
    run(1.2f);
    ASSERT_FALSE(text("/Canvas/MissionPanel/Briefing").empty()) << c.name;
    c.press(briefing());
    // The 38 characters take over three seconds to type, so both presses fall while a typing run
    // could still be going. The five seconds after them give any run left over time to add its
    // characters and spoil the text.
    run(0.2f);
    c.press(briefing());
    run(5);
    EXPECT_EQ(text("/Canvas/MissionPanel/Briefing"), statement) << c.name;
  }
}

TEST_F(GameplayScene, SkipShowsTheWholeBriefingAtOnce) {
  enter(14);
  endStoryQuietly();
  briefing().bottomstatements[13] = "Reach the depot.";
  briefing().skipstartstatement();
  EXPECT_EQ(text("/Canvas/MissionPanel/Briefing"), "Reach the depot.");
  // Two more seconds would let a typing run that was still going change the text.
  run(2);
  EXPECT_EQ(text("/Canvas/MissionPanel/Briefing"), "Reach the depot.");
}

TEST_F(GameplayScene, NarrationStartsOverUntilTheMissionStarts) {
  enter(15);
  endStoryQuietly();
  briefing().bottomstatementsaudio[14] = "sounds/coin.yaml";  // shorter than the typing
  briefing().bottomstatements[14] = std::string(60, 'y');
  briefing().startTyping();
  auto* voice = at("/GameManager").getComponent<mf::AudioSource>();
  run(0.5f + 0.1f);
  EXPECT_TRUE(voice->isPlaying());
  run(1.0f);  // well past the first clip
  int playing = 0;
  // The frame advances after each sample. The clip may pause briefly between repeats, so more than
  // 15 playing frames of 25 are asked for, not all.
  for (int f = 0; f < 25; ++f, world.frame(kFrame)) playing += voice->isPlaying();
  EXPECT_GT(playing, 15);
  outcome().Startmission();
  run(0.4f);
  playing = 0;
  for (int f = 0; f < 50; ++f, world.frame(kFrame)) playing += voice->isPlaying();
  EXPECT_EQ(playing, 0);
}

TEST_F(GameplayScene, TypingStandsStillWhileTheGameIsPaused) {
  enter(16);
  endStoryQuietly();
  briefing().bottomstatements[15] = "abcdef";
  briefing().startTyping();
  world.time().timeScale = 0;
  // Unpaused, two seconds would be ample: six characters need 0.5 + 6 x 0.08 = 0.98 s, which also
  // just fits the one second run afterwards.
  run(2);
  EXPECT_EQ(text("/Canvas/MissionPanel/Briefing"), "");
  world.time().timeScale = 1;
  run(1);
  EXPECT_EQ(text("/Canvas/MissionPanel/Briefing"), "abcdef");
}

// The enemy chain on a small scene of its own.
TEST(EnemyChain, EachDestroyedEnemyReleasesTheNext) {
  mf::World world;
  mf::log::Capture logs;
  mf::Scene& scene = world.scene();
  mf::SceneObject& holder = scene.createObject("Chain");
  auto& chain = holder.addComponent<enemycounter>();
  std::vector<mf::SceneObject*> enemies;
  for (int k = 0; k < 3; ++k) {
    mf::SceneObject& e = scene.createObject("Enemy" + std::to_string(k));
    // Enemies start inactive, so any that is active later was released by the chain.
    e.setActive(false);
    chain.enemies.push_back(mf::Ref<mf::SceneObject>(e));
    enemies.push_back(&e);
  }
  mf::SceneObject& extra = scene.createObject("Extra0");
  extra.setActive(false);
  chain.extras.push_back(mf::Ref<mf::SceneObject>(extra));
  // The first frame releases the first enemy and the first extra, and makes this chain the shared
  // instance.
  world.frame(kFrame);
  EXPECT_EQ(enemycounter::instance.get(), &chain);
  EXPECT_TRUE(enemies[0]->activeSelf());
  EXPECT_FALSE(enemies[1]->activeSelf());
  EXPECT_TRUE(extra.activeSelf());

  chain.deadcounter();
  EXPECT_TRUE(enemies[1]->activeSelf());
  EXPECT_FALSE(enemies[2]->activeSelf());
  chain.deadcounter();
  EXPECT_TRUE(enemies[2]->activeSelf());
  chain.deadcounter();
  // The third death finds no enemy left to release, so the counter stays at the last index, 2.
  EXPECT_EQ(chain.counter, 2);
  EXPECT_EQ(logs.lines(), (std::vector<std::string>(3, "enemiesTotal is 3")));
  chain.deadcounterextra();  // a chain of one has nothing more to release
  EXPECT_EQ(chain.extracounter, 0);
}

}  // namespace
}  // namespace gameplay_test
