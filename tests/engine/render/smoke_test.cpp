// The windowed smoke test (run by ctest under xvfb-run): the real executable opens its window,
// draws the render test scene and writes screenshots, which are checked for what a player would
// see: a picture, sky at the top, ground at the bottom, and legible text in the HUD panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/test_scene.h"
#include "engine/render/png_file.h"
#include "tests/support/run_program.h"

namespace mf::render {
namespace {

int run(std::vector<std::string> args) { return test::runProgram(std::move(args)); }

struct Average {
  float r = 0, g = 0, b = 0;
};

Average average(const Image& img, int x0, int y0, int x1, int y1) {
  Average a;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) * 4];
      a.r += p[0], a.g += p[1], a.b += p[2];
      ++n;
    }
  return {a.r / static_cast<float>(n), a.g / static_cast<float>(n), a.b / static_cast<float>(n)};
}

class Smoke : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  std::string dir = MF_SMOKE_DIR;
};

TEST_F(Smoke, TestSceneScreenshotShowsSkyGroundModelsAndText) {
  const std::string shot = dir + "/scene.png";
  ASSERT_EQ(run({MF_EXECUTABLE, "--test-scene", "60", "--frames", "4", "--screenshot", shot, "--user-dir", dir + "/user"}), 0);
  Image img;
  std::string error;
  ASSERT_TRUE(readPng(shot, img, error)) << error;
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);

  // Not blank: a real picture has many colours.
  std::vector<bool> seen(1 << 15);
  int colours = 0;
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
    std::size_t key = (img.rgba[i] >> 3) << 10 | (img.rgba[i + 1] >> 3) << 5 | (img.rgba[i + 2] >> 3);
    if (!seen[key]) seen[key] = true, ++colours;
  }
  EXPECT_GT(colours, 200);

  // The sky between the HUD panel and the minimap is a clear blue.
  Average sky = average(img, 560, 8, 720, 40);
  EXPECT_GT(sky.b, 180);
  EXPECT_GT(sky.b, sky.r + 40);
  // The ground in front of the camera, clear of the HUD, is green.
  Average ground = average(img, 880, 540, 1100, 600);
  EXPECT_GT(ground.g, ground.r + 20);
  EXPECT_GT(ground.g, ground.b + 40);

  // The panel holds white and coloured glyphs on its dark ground.
  using L = app::TestSceneLayout;
  int bright = 0, dark = 0;
  for (int y = L::panelY + 4; y < L::panelY + L::panelH - 4; ++y)
    for (int x = L::panelX + 4; x < L::panelX + L::panelW - 4; ++x) {
      const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 4];
      int lum = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
      if (lum > 180) ++bright;
      if (lum < 60) ++dark;
    }
  EXPECT_GT(bright, 1500) << "no text in the panel";
  EXPECT_GT(dark, bright * 3) << "the panel is not dark behind its text";
}

TEST_F(Smoke, ScriptTakesScreenshotsInTheWindow) {
  const std::string script = dir + "/shots.txt";
  std::ofstream(script) << "frames 3\nscreenshot " << dir << "/scripted.png\nframes 2\n";
  ASSERT_EQ(run({MF_EXECUTABLE, "--test-scene", "10", "--script", script, "--screenshot", dir + "/after.png", "--user-dir", dir + "/user"}), 0);
  for (const char* name : {"/scripted.png", "/after.png"}) {
    Image img;
    std::string error;
    EXPECT_TRUE(readPng(dir + name, img, error)) << error;
    EXPECT_EQ(img.width, 1280);
  }
}

// The same car mission by day and by night, from the player's first second of driving.
Image missionShot(const std::string& dir, const char* name, int night) {
  const std::string script = dir + "/" + name + ".txt", shot = dir + "/" + name + ".png";
  std::ofstream(script) << "pref set selectedlevel int 7\npref set daynight int " << night
                        << "\nload gameplay_KT\nframes 2\nclick /Canvas/Story\nuntil active /Canvas/MissionPanel 10\n"
                           "click /Canvas/MissionPanel/Start\nwait 1\nscreenshot "
                        << shot << "\n";
  Image img;
  std::string error;
  EXPECT_EQ(run({MF_EXECUTABLE, "--script", script, "--user-dir", dir + "/" + name}), 0);
  EXPECT_TRUE(readPng(shot, img, error)) << error;
  return img;
}

TEST_F(Smoke, ANightMissionIsDarkerThanByDayAndItsWindowsAreLit) {
  const Image day = missionShot(dir, "day", 0), night = missionShot(dir, "night", 1);
  ASSERT_EQ(day.width, 1280);
  ASSERT_EQ(night.width, 1280);
  // Between the HUD's corners (its counters along the top, the buttons down the sides): the city
  // and the sky.
  constexpr int kX0 = 160, kX1 = 1060, kY0 = 112, kY1 = 640;
  auto measure = [&](const Image& img, double& mean, int& warm) {
    mean = 0;
    warm = 0;
    for (int y = kY0; y < kY1; ++y)
      for (int x = kX0; x < kX1; ++x) {
        const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 4];
        mean += (p[0] * 3 + p[1] * 6 + p[2]) / 10.0;
        // A lit window's warm glow: bright red and green, much less blue (not white text).
        if (p[0] > 170 && p[1] > 130 && p[2] < p[0] - 60) ++warm;
      }
    mean /= static_cast<double>(kX1 - kX0) * (kY1 - kY0);
  };
  double dayMean = 0, nightMean = 0;
  int dayWarm = 0, nightWarm = 0;
  measure(day, dayMean, dayWarm);
  measure(night, nightMean, nightWarm);
  EXPECT_LT(nightMean, dayMean * 0.6) << "day " << dayMean << ", night " << nightMean;
  EXPECT_GT(nightWarm, 2000) << "lit windows at night";
  EXPECT_GT(nightWarm, dayWarm * 3) << "day " << dayWarm << ", night " << nightWarm;
}

}  // namespace
}  // namespace mf::render
