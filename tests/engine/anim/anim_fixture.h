#pragma once
// A world with the animation system over a data folder of its own, in which a test writes the
// clips and controllers it plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/animation_system.h"
#include "engine/anim/controller.h"
#include "engine/core/world.h"
#include "engine/platform/data_path.h"

namespace mf::test {

class AnimationData : public ::testing::Test {
protected:
  AnimationData() {
    char tmpl[] = "/tmp/mf-anim-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::create_directories(dir / "animations");
    platform::setDataDir(dir.string());
    anim::clearCache();
    anim::install(world);
  }
  ~AnimationData() override {
    anim::clearCache();
    platform::setDataDir("data");
    std::filesystem::remove_all(dir);
  }
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  void run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world.frame(dt);
  }

  std::filesystem::path dir;
  World world;
  Scene& scene = world.scene();
};

}  // namespace mf::test
