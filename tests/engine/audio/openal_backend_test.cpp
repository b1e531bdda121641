// The OpenAL backend on OpenAL Soft's null output device, which mixes without a sound card.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_backend.h"

namespace mf {
namespace {

// Takes one voice through its life on the backend alone: play, move, advance, stop. A null clip
// must yield kNoVoice.
TEST(OpenAlBackend, PlaysLoopsPositionsAndStopsVoices) {
  // Set before the backend is made, because OpenAL Soft reads the variable when it initialises.
  setenv("ALSOFT_DRIVERS", "null", 1);
  auto backend = makeOpenAlBackend();
  ASSERT_TRUE(backend) << "OpenAL Soft's null device should always open";
  EXPECT_STREQ(backend->name(), "openal");

  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = 22050;
  // 2205 samples at 22050 Hz last 0.1 s, the same time advance is given below, so a voice that did
  // not loop would have reached its end.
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

#include <AL/al.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace mf {
namespace {

// Runs the whole path from camera to OpenAL: the system asks its listener callback for a transform
// during the frame, and the result is read back from OpenAL itself.
TEST(OpenAlBackend, ListenerFollowsTheListeningCameraInOpenAlsFrame) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  auto backend = makeOpenAlBackend();
  ASSERT_TRUE(backend);
  World world;
  // The world owns the system and the system owns the backend; the reference only allows the
  // callback to be set.
  auto& audio = static_cast<AudioSystem&>(world.addSystem(std::make_unique<AudioSystem>(std::move(backend))));
  audio.listener = [](Scene& scene) -> const Transform* { return &Camera::listenerCamera(scene)->transform(); };
  SceneObject& main = world.scene().createObject("main");
  main.addComponent<Camera>();
  main.transform().setPosition({1, 2, 3});
  SceneObject& overlay = world.scene().createObject("minimap");
  Camera& map = overlay.addComponent<Camera>();
  map.depth = 5;
  // The second camera has a higher depth and another position, so choosing it by mistake would
  // show in the coordinates.
  map.audioListener = false;
  overlay.transform().setPosition({50, 60, 70});
  world.frame(0.02f);
  ALfloat x = 0, y = 0, z = 0;
  alGetListener3f(AL_POSITION, &x, &y, &z);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 2.0f);
  EXPECT_EQ(z, -3.0f) << "our +Z forward is OpenAL's -Z";
  // OpenAL gives the forward vector in elements 0 to 2 and up in 3 to 5, so an unrotated camera
  // has forward z of -1 and up y of 1.
  ALfloat orientation[6] = {};
  alGetListenerfv(AL_ORIENTATION, orientation);
  EXPECT_NEAR(orientation[2], -1.0f, 1e-6f);
  EXPECT_NEAR(orientation[4], 1.0f, 1e-6f);
}

}  // namespace
}  // namespace mf
