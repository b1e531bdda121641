/*
 * Gives each audio test its own temporary data folder and a world stepped by hand. The data folder
 * and clip cache are reached through free functions and outlive a fixture, so both are reset
 * around every test.
 */
#pragma once
// A headless world with the audio system (the silent backend) and a data folder of test sounds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/data_path.h"

namespace mf::test {

class AudioWorld : public ::testing::Test {
protected:
  AudioWorld() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/mf-audio-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::create_directories(dir / "sounds");
    write("sounds/half.yaml", "length: 0.5\nlayers:\n  - {wave: sine, freq: 440}\n");
    write("sounds/tick.yaml", "length: 0.05\nlayers:\n  - {wave: noise}\n");
    platform::setDataDir(dir.string());
    // Drops clips an earlier test cached, since the same relative path now means a file in this
    // folder.
    audio::clearClipCache();
  }
  ~AudioWorld() override {
    audio::clearClipCache();
    platform::setDataDir("data");
    std::filesystem::remove_all(dir);
  }
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  void run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world.frame(dt);
  }
  AudioSource& emitter(const std::string& clip, bool playOnAwake = false) {
    SceneObject& o = scene.createObject("emitter");
    // Kept inactive until clip and playOnAwake are set, so activation sees the final values.
    o.setActive(false);
    AudioSource& s = o.addComponent<AudioSource>();
    s.clip = clip;
    s.playOnAwake = playOnAwake;
    o.setActive(true);
    return s;
  }

  std::filesystem::path dir;
  World world;
  AudioSystem& audio = audio::install(world);
  Scene& scene = world.scene();
};

}  // namespace mf::test
