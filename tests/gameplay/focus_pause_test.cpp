// A lost window focus stops game time and the sound in a mission and gives both back with the
// focus; in the menus neither stops. The window's focus events arrive at the same FocusPause the
// game connects here.
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/platform/focus_pause.h"
#include "gameplay/focus_hooks.h"
#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

TEST_F(GameplayScene, LostFocusPausesTimeAndSoundInAMissionOnly) {
  struct Case {
    const char* scene;
    bool paused;  // while the focus is away
  };
  const Case cases[] = {{"mainmenu_KT", false}, {"gameplay_KT", true}};
  auto clip = std::make_shared<mf::AudioClip>();
  clip->samples.assign(22050 * 10, 0.0f);  // 10 s, longer than the test runs
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    ASSERT_TRUE(mf::SceneManager::of(world).loadScene(c.scene));
    run(0.1f);
    mf::platform::FocusPause pause;
    connectFocusPause(pause, world);
    mf::AudioSystem& audio = *mf::AudioSystem::of(world);
    const mf::VoiceId voice = audio.playAt(clip, {}, 1.0f);
    ASSERT_NE(voice, mf::kNoVoice);
    const float scale = world.time().timeScale;
    ASSERT_GT(scale, 0.0f);

    pause.focusChanged(world, false);
    const double timeBefore = world.time().time, soundBefore = audio.backend().playbackTime(voice);
    run(0.5f);
    EXPECT_EQ(pause.paused(), c.paused);
    EXPECT_EQ(world.time().time == timeBefore, c.paused) << "game time";
    EXPECT_EQ(audio.backend().playbackTime(voice) == soundBefore, c.paused) << "sound";
    EXPECT_TRUE(audio.isPlaying(voice)) << "a held sound is not dropped";

    pause.focusChanged(world, true);
    const double timeBack = world.time().time, soundBack = audio.backend().playbackTime(voice);
    run(0.5f);
    EXPECT_FALSE(pause.paused());
    EXPECT_EQ(world.time().timeScale, scale);
    EXPECT_GT(world.time().time, timeBack) << "game time runs again";
    EXPECT_GT(audio.backend().playbackTime(voice), soundBack) << "sound runs again";
    audio.backend().stop(voice);
  }
}

}  // namespace
}  // namespace gameplay_test
