/*
 * Covers the settings and what they act on: volumes, quality, full screen, touch controls and the
 * frame rate overlay. Tests of the panel itself load the real menu scene and press its buttons or
 * move its sliders, then read the preference store. Those on Bare put single behaviours on objects
 * made in code, and the plain ones call the calculations directly. The store is what links the
 * parts: a widget writes a choice there, and the behaviours read it on activation, on a key press
 * or when drawing.
 */
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "menu/camera_quality_set.h"
#include "engine/ui/ui_system.h"
#include "menu/frame_rate_label.h"
#include "menu/fpsDisplay.h"
#include "menu/fpsDisplay1.h"
#include "menu/qualitysettings.h"
#include "engine/ui/gui.h"
#include "menu_fixture.h"

namespace menu::test {
namespace {

TEST_F(MenuScene, VolumesStartFullAndFollowTheSlidersAcrossLoads) {
  open();
  auto& music = get<mf::AudioSource>("/Music");
  auto& sound = get<mf::AudioSource>("/Main Camera");
  auto& musicSlider = get<mf::ui::Slider>("/Canvas/SettingsPanel/MusicSlider");
  EXPECT_EQ(music.volume, 1.0f);
  EXPECT_EQ(sound.volume, 1.0f);
  EXPECT_EQ(musicSlider.value(), 1.0f);
  EXPECT_EQ(get<mf::ui::Slider>("/Canvas/SettingsPanel/SoundSlider").value(), 1.0f);
  musicSlider.setValue(0.3f);
  get<mf::ui::Slider>("/Canvas/SettingsPanel/SoundSlider").setValue(0.6f);
  EXPECT_FLOAT_EQ(music.volume, 0.3f);
  EXPECT_FLOAT_EQ(prefs.getFloat("music", 1), 0.3f);
  EXPECT_FLOAT_EQ(prefs.getFloat("sound", 1), 0.6f);
  // Loading the scene again replaces its objects, so the components are looked up afresh below
  // instead of through the earlier references. The store is the same, which is what carries the
  // volumes over.
  open();
  EXPECT_FLOAT_EQ(get<mf::AudioSource>("/Music").volume, 0.3f) << "the next start applies the stored volume";
  EXPECT_FLOAT_EQ(get<mf::AudioSource>("/Main Camera").volume, 0.6f);
  EXPECT_FLOAT_EQ(get<mf::ui::Slider>("/Canvas/SettingsPanel/MusicSlider").value(), 0.3f);
}

TEST_F(MenuScene, TheQualityChoiceIsStoredAndOnlyKnownLevelsAreTaken) {
  open();
  click("/Canvas/MainPanel/Settings");
  EXPECT_TRUE(active("/Canvas/SettingsPanel"));
  // With nothing stored yet the label reads AUTO.
  EXPECT_EQ(text("/Canvas/SettingsPanel/QualityText"), "AUTO");
  click("/Canvas/SettingsPanel/Medium");
  EXPECT_EQ(prefs.getInt("quality_check"), 2);
  EXPECT_EQ(text("/Canvas/SettingsPanel/QualityText"), "MEDIUM");
  // No such level exists, so the call must leave the stored 2 as it is.
  get<qualitysettings>("/Canvas/SettingsPanel").setquality(7);
  EXPECT_EQ(prefs.getInt("quality_check"), 2);
  click("/Canvas/SettingsPanel/Fullscreen");
  EXPECT_EQ(prefs.getInt("fullscreen"), 1);
  EXPECT_EQ(text("/Canvas/SettingsPanel/Fullscreen/State"), "ON");
  click("/Canvas/SettingsPanel/Fullscreen");
  EXPECT_EQ(prefs.getInt("fullscreen"), 0);
  // The touch sticks: off until asked for, then shown from a mission's start.
  EXPECT_EQ(text("/Canvas/SettingsPanel/Touch/State"), "OFF");
  click("/Canvas/SettingsPanel/Touch");
  EXPECT_EQ(prefs.getInt("touchcontrols"), 1);
  EXPECT_EQ(text("/Canvas/SettingsPanel/Touch/State"), "ON");
  click("/Canvas/SettingsPanel/Touch");
  EXPECT_EQ(prefs.getInt("touchcontrols"), 0);
  click("/Canvas/SettingsPanel/Close");
  EXPECT_TRUE(active("/Canvas/MainPanel"));
}

// Behaviours on objects built in code, with the engine systems but no scene file.
class Bare : public ::testing::Test {
protected:
  Bare() {
    mf::Prefs::install(prefs);
    mf::app::installSystems(world, MF_TEST_DATA_DIR);
  }
  void runFor(float seconds, float dt = 0.02f) {
    // The tolerance keeps rounding in the summed steps from adding one frame too many, which
    // matters for the 13 s limit tested below.
    for (float t = 0; t < seconds - 1e-4f; t += dt) world.frame(dt);
  }
  mf::log::Capture logged;
  mf::Prefs prefs;
  mf::World world;
};

TEST(QualityTable, FarClipByStoredLevel) {
  // Levels 0 and 1 bring a distance of 1000 down to 200, and level 2 divides whatever it is given
  // by four. The other values tried, 3, 5 and -1, leave the distance alone.
  const std::tuple<int, float, float> cases[] = {{0, 1000, 200}, {1, 1000, 200}, {2, 1000, 250}, {2, 250, 62.5f},
                                                 {3, 1000, 1000}, {5, 1000, 1000}, {-1, 700, 700}};
  for (auto [level, before, after] : cases)
    EXPECT_FLOAT_EQ(camera_quality_set::farClipFor(level, before), after) << level << " " << before;
}

TEST_F(Bare, QualityAppliesAtOnceWhenStoredAndThirteenSecondsLaterWhenNot) {
  auto& o = world.scene().createObject("Cam");
  auto& cam = o.addComponent<mf::Camera>();
  auto& q = o.addComponent<camera_quality_set>();
  q.cam = cam;
  world.frame(0.02f);
  // Together with the first frame this makes 12.92 s, just short of the delay; the 0.2 s that
  // follow carry it past 13.
  runFor(12.9f);
  EXPECT_FLOAT_EQ(cam.farClip, 1000) << "no choice stored: the authored distance holds for 13 s";
  runFor(0.2f);
  EXPECT_FLOAT_EQ(cam.farClip, 200);

  prefs.setInt("quality_check", 2);
  cam.farClip = 1000;
  o.setActive(false);
  o.setActive(true);
  // No frame is run after the switch, so a stored choice has to take effect during the activation
  // itself.
  EXPECT_FLOAT_EQ(cam.farClip, 250);
  o.setActive(false);
  o.setActive(true);
  EXPECT_FLOAT_EQ(cam.farClip, 62.5f) << "each activation quarters it again";
  // With a choice stored, no delayed call may be left waiting, or it would change the distance
  // again 13 s later.
  EXPECT_FALSE(q.isInvoking("qualityset"));
}

TEST(FrameRateText, ConvergesOnTheSteadyRate) {
  float smoothed = 0;
  EXPECT_EQ(frameRateText(smoothed), "0.0 ms (0 fps)") << "the first frame is not infinitely fast";
  // From zero, one step covers a tenth of the way, as the last check shows: 0.1 s gives 0.01.
  // After 300 steps the remaining difference is far too small to appear in the text.
  for (int i = 0; i < 300; ++i) smoothed = smoothFrameTime(smoothed, 1.0f / 60.0f);
  EXPECT_EQ(frameRateText(smoothed), "16.7 ms (60 fps)");
  EXPECT_FLOAT_EQ(smoothFrameTime(0.0f, 0.1f), 0.01f);
}

// Off until switched on; F3 flips the stored choice once a frame, however many overlays run; on, it
// is a small line in the bottom-left corner.
TEST_F(Bare, TheOverlayIsOffUntilSwitchedOnAndThenSmallInTheBottomLeftCorner) {
  auto& o = world.scene().createObject("Fps");
  auto& a = o.addComponent<fpsDisplay>();
  auto& b = o.addComponent<fpsDisplay1>();
  for (int i = 0; i < 200; ++i) world.frame(1.0f / 60.0f);
  EXPECT_NEAR(a.smoothedFrameTime(), 1.0f / 60.0f, 1e-4f);
  EXPECT_EQ(a.smoothedFrameTime(), b.smoothedFrameTime());
  world.screen() = {1920, 1080};
  auto& gui = mf::ui::Gui::of(world);
  // The labels are cleared first and only one overlay draws, so one label is expected even though
  // two overlays run. The lambda returns a copy, which a later clear does not touch.
  auto draw = [&] {
    gui.clear();
    a.onGui();
    return gui.labels();
  };
  EXPECT_TRUE(draw().empty()) << "off by default";

  auto& input = mf::ui::UiSystem::of(world)->inputState();
  // Both overlays see this one press. If each flipped the choice it would go to 1 and straight
  // back to 0, so the stored 1 shows that only one flip was made.
  input.push({mf::ui::InputEventType::KeyDown, "F3"});
  world.frame(1.0f / 60.0f);
  input.push({mf::ui::InputEventType::KeyUp, "F3"});
  world.frame(1.0f / 60.0f);
  EXPECT_EQ(prefs.getInt("framerate"), 1) << "F3 switched it on, once, with two overlays running";
  auto labels = draw();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "16.7 ms (60 fps)");
  // The size follows the screen height: 14 * 1080 / 720 = 21.
  EXPECT_EQ(labels[0].style.fontSize, 21) << "14 pixels at 720 lines";
  EXPECT_EQ(labels[0].style.alignment, mf::ui::TextAnchor::LowerLeft);
  EXPECT_LT(labels[0].rect.x, 10);
  EXPECT_GT(labels[0].rect.y, 1080 - 40);
  EXPECT_LE(labels[0].rect.y + labels[0].rect.height, 1080);

  o.addComponent<mf::AudioSource>();  // the click sounds on it
  auto& settings = o.addComponent<qualitysettings>();
  settings.toggleframerate();
  EXPECT_EQ(prefs.getInt("framerate"), 0) << "the Settings toggle and F3 flip the same stored choice";
  EXPECT_TRUE(draw().empty());
}

// Each world answers F3 for itself: one made where the last one stood, counting the same frames,
// is not taken for it.
TEST(FrameRateKey, EveryNewWorldFlipsTheOverlayOnItsOwnFirstPress) {
  mf::log::Capture logged;
  mf::Prefs prefs;
  mf::Prefs::install(prefs);
  // An optional keeps its value inside itself, so each emplace builds the new world at the address
  // of the last one.
  std::optional<mf::World> world;
  for (int run = 1; run <= 3; ++run) {
    world.emplace();
    mf::app::installSystems(*world, MF_TEST_DATA_DIR);
    world->scene().createObject("Fps").addComponent<fpsDisplay>();
    // One frame before the key in every round gives each world the same frame count when F3
    // arrives.
    world->frame(1.0f / 60.0f);
    mf::ui::UiSystem::of(*world)->inputState().push({mf::ui::InputEventType::KeyDown, "F3"});
    world->frame(1.0f / 60.0f);
    // The store outlives the worlds, so the choice carries over and alternates: 1, 0, 1. A press
    // that was ignored would break the pattern.
    EXPECT_EQ(prefs.getInt("framerate"), run % 2) << "run " << run;
    world.reset();
  }
}

}  // namespace
}  // namespace menu::test
