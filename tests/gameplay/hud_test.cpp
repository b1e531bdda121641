// What the player sees and hears around a mission: the touch sticks, the outcome panels' lines
// and the mission's music.
#include "combat/DamageManager.h"
#include "engine/audio/audio_source.h"
#include "engine/render/frame_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_system.h"
#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

// The same mission goes through the setting on, the setting off and then a touch, in that order:
// the touch comes last, with the setting at 0, so the sticks that show afterwards can't be owed to
// the setting.
TEST_F(GameplayScene, TouchSticksShowOnceTheScreenIsTouchedOrWhenTheSettingAsks) {
  // Sticks and pedals of several bodies are checked together through activeSelf, the object's own
  // flag, because the controls above them may be hidden while another body is in play.
  const char* sticks[] = {"/Canvas/HUD/Controls/RobotControls/MoveStick", "/Canvas/HUD/Controls/TigerControls/MoveStick",
                          "/Canvas/HUD/Controls/CarControls/SteerStick", "/Canvas/HUD/Controls/CarControls/Throttle",
                          "/Canvas/HUD/Controls/CarControls/BrakePedal", "/Canvas/HUD/Controls/FlyingCarControls/FlightStick"};
  enter(2);
  startMission();
  for (const char* s : sticks) EXPECT_FALSE(at(s).activeSelf()) << s << ": no touch yet";
  // The setting is changed while the mission runs, without entering it again; five frames are
  // allowed for the sticks to follow.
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
  // Unlike the checks above, this one needs the parents to be active as well: level 2 is played as
  // the robot.
  EXPECT_TRUE(active("/Canvas/HUD/Controls/RobotControls/MoveStick")) << "the robot's stick is on screen";
}

// Three runs of the same mission, each entered afresh, end in a timeout, a destroyed body and a
// success, and each must leave its own summary.
TEST_F(GameplayScene, TheFailurePanelSaysWhyAndTheSuccessPanelWhatWasWon) {
  enter(2);
  startMission();
  // Less than one 0.02 s frame is left on the clock, so the time is up almost as soon as the
  // mission runs.
  clock().timeToCompleteLevel = 0.01f;
  run(0.2f);
  ASSERT_TRUE(active("/Canvas/FailPanel"));
  EXPECT_EQ(text("/Canvas/FailPanel/Summary"), "The time ran out.");

  enter(2);
  startMission();
  // playerHP is static and outlives the scene, so it is put back to 3000 before the next mission
  // is entered.
  DamageManager::playerHP = 0;
  manager().failcall();
  run(0.1f);
  EXPECT_EQ(text("/Canvas/FailPanel/Summary"), "Your body was destroyed.");
  DamageManager::playerHP = 3000;

  // These values feed the summary: 500 cash plus the reward of 1000 makes 1500, the 300 coins are
  // listed but not added, and with two levels unlocked a win opens mission 3.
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
  // Taken before the story ends, while no narration holds the music down, as the measure for both
  // volume checks below.
  const float full = music.volume;
  manager().delaystartup();
  run(1.0f);  // the narration starts with the first character
  ASSERT_TRUE(at("/GameManager").getComponent<mf::AudioSource>()->isPlaying());
  EXPECT_LT(music.volume, full * 0.5f);
  outcome().Startmission();
  run(0.1f);
  EXPECT_EQ(music.clip, "sounds/music_mission.yaml");
  EXPECT_FLOAT_EQ(music.volume, full) << "the narration stopped with the start";
  // Just under a minute, to bring on the last track without playing the mission down to it.
  clock().timeToCompleteLevel = 59;
  run(0.1f);
  EXPECT_EQ(music.clip, "sounds/music_last_minute.yaml");
}

// Level 7 is entered three times: by day for reference, by night, then in winter by day. The
// preferences are set before each enter, so that the new scene starts with them.
TEST_F(GameplayScene, NightLightsTheWindowsAndLampsAndWinterWhitensTheGroundAndBaresTheTrees) {
  // The pointer belongs to the scene loaded at the time of the call, so it is looked up anew after
  // each enter and the daytime colours are kept as copies.
  auto look = [&](const std::string& path) { return at(path).getComponent<mf::render::MeshRenderer>(); };
  const std::string window = "/Environment/Blocks/Block1Building1/building/block/windows_front";
  const std::string lamp = "/Environment/StreetLights/StreetLight1/street_light/pole/arm/lamp";
  const std::string crown = "/Environment/Blocks/Block1Tree1/tree/trunk/crown";
  enter(7);
  run(0.1f);
  const mf::Color dayWindow = look(window)->color, dayGround = look("/Environment/Ground")->color;
  EXPECT_EQ(look(lamp)->material, mf::render::Material::Lit);
  EXPECT_TRUE(at(crown).activeSelf());
  const mf::Color daySky = world.scene().service<mf::render::RenderSettings>().lighting.skyTop;

  prefs.setInt("daynight", 1);
  enter(7);
  run(0.1f);
  const mf::render::Lighting& night = world.scene().service<mf::render::RenderSettings>().lighting;
  EXPECT_LT(night.skyTop.b, daySky.b * 0.5f);
  EXPECT_EQ(look(lamp)->material, mf::render::Material::Unlit);
  int lit = 0, windows = 0;
  // Blocks without a Building1 are skipped and not counted, so the limits below depend on the
  // windows really found. With 20 of them, 11 to 19 may be lit; with none, the first check fails.
  for (int b = 1; b <= 20; ++b)
    if (auto* o = world.scene().findByPath("/Environment/Blocks/Block" + std::to_string(b) + "Building1/building/block/windows_front")) {
      ++windows;
      lit += o->getComponent<mf::render::MeshRenderer>()->material == mf::render::Material::Unlit;
    }
  EXPECT_GT(lit, windows / 2) << "most windows are lit";
  EXPECT_LT(lit, windows) << "but not every one";
  EXPECT_NE(look(window)->color, dayWindow);

  // Back to day, so that the snow is compared with the daytime ground and not with a night colour.
  prefs.setInt("daynight", 0);
  prefs.setInt("season", 1);
  enter(7);
  run(0.1f);
  EXPECT_FALSE(at(crown).activeSelf()) << "bare trees";
  EXPECT_GT(look("/Environment/Ground")->color.r, dayGround.r + 0.3f) << "snow on the ground";
  EXPECT_GT(look("/Environment/Blocks/Block1Building1/building/block/roof")->color.r, 0.9f) << "snow on the roofs";
}

}  // namespace
}  // namespace gameplay_test
