#include <cmath>
#include <thread>
#include <vector>

#include "audio_fixture.h"
#include "engine/core/list.h"
#include "engine/core/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_loader.h"

namespace mf::test {

// A behaviour that names its sounds in its own fields, as the music picker and the body sounds do.
class Jukebox : public Behaviour {
  MF_COMPONENT(Jukebox, Behaviour)
public:
  std::string loop;
  std::string title;
  List<std::string> steps;
};

MF_DESCRIBE(Jukebox) {
  t.field("loop", &Jukebox::loop);
  t.field("title", &Jukebox::title);
  t.field("steps", &Jukebox::steps);
}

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

TEST_F(AudioWorld, EachEmitterFollowsItsChannelsVolumeAndPitchSetsItsSpeed) {
  struct Case {
    AudioChannel channel;
    float want;  // the gain with sound at 0.4 and music at 0.25, for an emitter at volume 0.5
  };
  audio::setChannelVolume(AudioChannel::Sound, 0.4f);
  audio::setChannelVolume(AudioChannel::Music, 0.25f);
  audio::setChannelVolume(AudioChannel::Fixed, 0.1f);  // refused: Fixed follows no volume
  for (Case c : {Case{AudioChannel::Sound, 0.2f}, Case{AudioChannel::Music, 0.125f}, Case{AudioChannel::Fixed, 0.5f}}) {
    AudioSource& s = emitter("sounds/half.yaml");
    s.volume = 0.5f;
    s.channel = c.channel;
    const VoiceId v = audio.playOn(s, audio::loadClip("sounds/half.yaml"), 1.0f, true);
    EXPECT_FLOAT_EQ(audio.settings(v).gain, c.want) << static_cast<int>(c.channel);
    s.stop();
  }
  EXPECT_FLOAT_EQ(audio::channelVolume(AudioChannel::Fixed), 1.0f);
  audio::setChannelVolume(AudioChannel::Sound, 1);
  audio::setChannelVolume(AudioChannel::Music, 1);

  // Twice the pitch, half the time.
  AudioSource& fast = emitter("sounds/half.yaml");
  fast.pitch = 2;
  fast.play();
  run(12, 0.02f);
  EXPECT_TRUE(fast.isPlaying());
  run(2, 0.02f);
  EXPECT_FALSE(fast.isPlaying());
}

TEST_F(AudioWorld, ASpatialVoiceIsPlacedAtItsEmitterWithItsFalloff) {
  AudioSource& s = emitter("sounds/half.yaml");
  s.spatial = true;
  s.minDistance = 6;
  s.maxDistance = 80;
  s.loop = true;
  const VoiceId v = audio.playOn(s, audio::loadClip("sounds/half.yaml"), 1.0f, true);
  s.transform().setPosition({3, 1, 20});
  run(1, 0.02f);
  const VoiceSettings set = audio.settings(v);
  EXPECT_TRUE(set.spatial);
  EXPECT_EQ(set.position, (Vec3{3, 1, 20}));
  EXPECT_FLOAT_EQ(set.minDistance, 6);
  EXPECT_FLOAT_EQ(set.maxDistance, 80);
}

// A scene's clips are made while it is built, so that the frame that first plays one does not
// synthesise it: here before the scene is live, for an emitter under an inactive object and for
// the sound files a behaviour names in its fields.
TEST_F(AudioWorld, TheClipsOfALoadedSceneAreMadeWhileItIsBuilt) {
  scene::MemorySource files;
  write("sounds/step.yaml", "length: 0.05\nlayers:\n  - {wave: noise}\n");
  write("sounds/loop.yaml", "length: 0.2\nlayers:\n  - {wave: sine, freq: 220}\n");
  files.add("scenes/s.yaml",
            "objects:\n  - name: Hidden\n    active: false\n    components: [{AudioSource: {clip: sounds/half.yaml}}]\n"
            "  - name: Box\n    components: [{Jukebox: {loop: sounds/loop.yaml, title: sounds/the-tune, steps: [sounds/step.yaml]}}]\n");
  AssetRegistry assets;
  scene::SceneLoader loader(world, files, assets);
  scene::LoadErrors errors;
  ASSERT_FALSE(audio::isClipCached("sounds/half.yaml"));
  auto loaded = loader.load("scenes/s.yaml", "s", errors);
  ASSERT_TRUE(loaded) << scene::formatErrors(errors);
  EXPECT_FALSE(loaded->isLive());
  EXPECT_TRUE(audio::isClipCached("sounds/half.yaml"));
  EXPECT_TRUE(audio::isClipCached("sounds/loop.yaml")) << "a behaviour's clip field";
  EXPECT_TRUE(audio::isClipCached("sounds/step.yaml")) << "a list of clips";
  EXPECT_FALSE(audio::isClipCached("sounds/the-tune")) << "text that names no sound file";
  EXPECT_FALSE(audio::isClipCached("sounds/tick.yaml")) << "only what the scene names";
}

// The loader thread and the main thread may ask for the same clip at once: it is made once and
// both get that one.
TEST_F(AudioWorld, AClipAskedForOnSeveralThreadsAtOnceIsMadeOnce) {
  std::vector<ClipPtr> got(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < got.size(); ++i) threads.emplace_back([&got, i] { got[i] = audio::loadClip("sounds/half.yaml"); });
  for (auto& t : threads) t.join();
  ASSERT_TRUE(got[0]);
  for (const ClipPtr& c : got) EXPECT_EQ(c, got[0]);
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
