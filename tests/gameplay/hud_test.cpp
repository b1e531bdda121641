// What the player sees and hears around a mission: the touch sticks, the outcome panels' lines
// and the mission's music.
#include "combat/DamageManager.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/ui_system.h"
#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

TEST_F(GameplayScene, TouchSticksShowOnceTheScreenIsTouchedOrWhenTheSettingAsks) {
  const char* sticks[] = {"/Canvas/HUD/Controls/RobotControls/MoveStick", "/Canvas/HUD/Controls/TigerControls/MoveStick",
                          "/Canvas/HUD/Controls/CarControls/SteerStick", "/Canvas/HUD/Controls/CarControls/Throttle",
                          "/Canvas/HUD/Controls/CarControls/BrakePedal", "/Canvas/HUD/Controls/FlyingCarControls/FlightStick"};
  enter(2);
  startMission();
  for (const char* s : sticks) EXPECT_FALSE(at(s).activeSelf()) << s << ": no touch yet";
  prefs.setInt("touchcontrols", 1);
  run(0.1f);
  for (const char* s : sticks) EXPECT_TRUE(at(s).activeSelf()) << s << ": by the setting";
  prefs.setInt("touchcontrols", 0);
  run(0.1f);
  for (const char* s : sticks) EXPECT_FALSE(at(s).activeSelf()) << s << ": the setting off again";

  auto& input = mf::ui::UiSystem::of(world)->inputState();
  input.push({mf::ui::InputEventType::PointerDown, "", 1, {640, 360}});
  input.push({mf::ui::InputEventType::PointerUp, "", 1, {640, 360}});
  run(0.1f);
  for (const char* s : sticks) EXPECT_TRUE(at(s).activeSelf()) << s << ": after a touch";
  EXPECT_TRUE(active("/Canvas/HUD/Controls/RobotControls/MoveStick")) << "the robot's stick is on screen";
}

TEST_F(GameplayScene, TheFailurePanelSaysWhyAndTheSuccessPanelWhatWasWon) {
  enter(2);
  startMission();
  clock().timeToCompleteLevel = 0.01f;
  run(0.2f);
  ASSERT_TRUE(active("/Canvas/FailPanel"));
  EXPECT_EQ(text("/Canvas/FailPanel/Summary"), "The time ran out.");

  enter(2);
  startMission();
  DamageManager::playerHP = 0;
  manager().failcall();
  run(0.1f);
  EXPECT_EQ(text("/Canvas/FailPanel/Summary"), "Your body was destroyed.");
  DamageManager::playerHP = 3000;

  prefs.setInt("unlockedlevels", 2);
  prefs.setInt("Cash", 500);
  enter(2);
  startMission();
  manager().coinscount(300);
  outcome().Success();
  EXPECT_EQ(text("/Canvas/SuccessPanel/Summary"), "Reward: 1000 cash\nCoins collected: 300\nCash: 1500\nMission 3 is open");
}

TEST_F(GameplayScene, TheMusicIsCalmThroughTheBriefingThenFollowsTheClockAndGivesWayToTheNarration) {
  enter(2);
  auto& music = *at("/Music").getComponent<mf::AudioSource>();
  run(0.1f);
  EXPECT_EQ(music.clip, "sounds/music_calm.yaml");
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.channel, mf::AudioChannel::Music);
  const float full = music.volume;
  manager().delaystartup();
  run(1.0f);  // the narration starts with the first character
  ASSERT_TRUE(at("/GameManager").getComponent<mf::AudioSource>()->isPlaying());
  EXPECT_LT(music.volume, full * 0.5f);
  outcome().Startmission();
  run(0.1f);
  EXPECT_EQ(music.clip, "sounds/music_mission.yaml");
  EXPECT_FLOAT_EQ(music.volume, full) << "the narration stopped with the start";
  clock().timeToCompleteLevel = 59;
  run(0.1f);
  EXPECT_EQ(music.clip, "sounds/music_last_minute.yaml");
}

}  // namespace
}  // namespace gameplay_test
