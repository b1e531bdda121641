// The OpenAL backend on OpenAL Soft's null output device, which mixes without a sound card.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_backend.h"

namespace mf {
namespace {

TEST(OpenAlBackend, PlaysLoopsPositionsAndStopsVoices) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  auto backend = makeOpenAlBackend();
  ASSERT_TRUE(backend) << "OpenAL Soft's null device should always open";
  EXPECT_STREQ(backend->name(), "openal");

  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = 22050;
  clip->samples.assign(2205, 0.25f);
  VoiceSettings s{.gain = 0.5f, .loop = true, .spatial = true, .position = {1, 2, 3}};
  VoiceId v = backend->play(clip, s);
  ASSERT_NE(v, kNoVoice);
  EXPECT_TRUE(backend->isPlaying(v));
  s.position = {-4, 0, 9};
  backend->update(v, s);
  backend->setListener({0, 1, 0}, Quat::fromEulerDegrees(0, 90, 0));
  backend->setMasterGain(0.3f);
  backend->advance(0.1);
  EXPECT_TRUE(backend->isPlaying(v)) << "looping voices keep playing";
  backend->stop(v);
  EXPECT_FALSE(backend->isPlaying(v));
  EXPECT_EQ(backend->play(nullptr, s), kNoVoice);
}

}  // namespace
}  // namespace mf
