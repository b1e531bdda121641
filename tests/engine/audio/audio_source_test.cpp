#include <cmath>

#include "audio_fixture.h"
#include "engine/core/log.h"

namespace mf::test {
namespace {

TEST_F(AudioWorld, HeadlessWorldUsesTheSilentBackend) { EXPECT_STREQ(audio.backend().name(), "silent"); }

TEST_F(AudioWorld, IsPlayingHoldsForExactlyTheClipLength) {
  // The half-second clip at several frame rates: playing through every frame that ends before
  // 0.5 s of unscaled time, and not after the frame that reaches it, paused game or not.
  for (float dt : {0.1f, 0.02f, 1.0f / 60.0f, 0.3f}) {
    for (float scale : {1.0f, 0.0f}) {
      SCOPED_TRACE(testing::Message() << "dt " << dt << " scale " << scale);
      world.time().timeScale = scale;
      AudioSource& s = emitter("sounds/half.yaml");
      s.play();
      EXPECT_TRUE(s.isPlaying());
      const int frames = static_cast<int>(std::ceil(0.5 / dt - 1e-4));
      run(frames - 1, dt);
      EXPECT_TRUE(s.isPlaying());
      run(1, dt);
      EXPECT_FALSE(s.isPlaying());
    }
  }
}

TEST_F(AudioWorld, LoopingPlaysOnUntilStopped) {
  AudioSource& s = emitter("sounds/half.yaml");
  s.loop = true;
  s.play();
  run(100, 0.1f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(audio.backend().playbackTime(1), std::fmod(10.0, 0.5), 1e-3);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioWorld, OneShotsCountAsPlayingAndStackOverTheMainClip) {
  AudioSource& s = emitter("sounds/half.yaml");
  s.playOneShot("sounds/tick.yaml", 0.7f);
  EXPECT_TRUE(s.isPlaying());
  run(1, 0.1f);
  EXPECT_FALSE(s.isPlaying()) << "the 0.05 s tick is over";
  s.play();
  s.playOneShot("sounds/tick.yaml", 1.0f);
  s.playOneShot("sounds/tick.yaml", 1.0f);
  EXPECT_EQ(audio.voiceCount(), 3u);
  run(1, 0.1f);
  EXPECT_EQ(audio.voiceCount(), 1u);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioWorld, PlayOnEnableStartsItAndDisablingStopsIt) {
  AudioSource& s = emitter("sounds/half.yaml", true);
  EXPECT_TRUE(s.isPlaying());
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_FALSE(s.isPlaying()) << "a disabled emitter plays nothing";
  s.setEnabled(true);
  EXPECT_TRUE(s.isPlaying());
  s.object().setActive(false);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioWorld, ClipAtAPointPlaysItsLengthWithNoEmitter) {
  AudioSource::playClipAtPoint(scene, "sounds/half.yaml", {3, 0, 4}, 0.5f);
  EXPECT_EQ(audio.voiceCount(), 1u);
  run(4, 0.1f);
  EXPECT_EQ(audio.voiceCount(), 1u);
  run(1, 0.1f);
  EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(AudioWorld, DestroyedEmittersAndUnloadedScenesStopTheirSounds) {
  AudioSource& s = emitter("sounds/half.yaml");
  s.loop = true;
  s.play();
  AudioSource::playClipAtPoint(scene, "sounds/half.yaml", {}, 1.0f);
  scene.destroy(s.object());
  run(1, 0.01f);
  EXPECT_EQ(audio.voiceCount(), 1u);
  world.setScene(world.makeScene("next"));
  EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(AudioWorld, MissingOrRefusedClipsAreLoggedOnceAndPlayNothing) {
  AudioSource& s = emitter("sounds/nothere.yaml");
  log::Capture capture;
  s.play();
  s.play();
  EXPECT_FALSE(s.isPlaying());
  ASSERT_EQ(capture.lines().size(), 1u) << "a failed path is not retried";
  EXPECT_NE(capture.lines()[0].find("nothere.yaml: cannot open"), std::string::npos) << capture.lines()[0];
  capture.clear();
  s.playOneShot("../../etc/passwd", 1.0f);
  EXPECT_TRUE(capture.contains("sound clip \"../../etc/passwd\": not a path under the data folder"));
}

TEST(AudioVolume, MasterVolumeIsClampedAndMuteIsSeparate) {
  audio::setMasterVolume(1.5f);
  EXPECT_EQ(audio::masterVolume(), 1.0f);
  audio::setMasterVolume(-1);
  EXPECT_EQ(audio::masterVolume(), 0.0f);
  audio::setMuted(true);
  audio::setMasterVolume(0.4f);
  EXPECT_TRUE(audio::muted());
  EXPECT_EQ(audio::masterVolume(), 0.4f);
  audio::setMuted(false);
  audio::setMasterVolume(1);
}

}  // namespace
}  // namespace mf::test
