#include "engine/render/graphics_quality.h"

#include <gtest/gtest.h>

#include <vector>

namespace mf::render {
namespace {

// The steps AUTO is on after each window of frames of the given lengths.
std::vector<int> stepsAfter(AutoQuality& q, const std::vector<double>& windows) {
  std::vector<int> steps;
  for (double seconds : windows) {
    for (int f = 0; f < AutoQuality::kWindow; ++f) q.frame(seconds);
    steps.push_back(q.step());
  }
  return steps;
}

TEST(AutoQuality, HoldsItsBudgetAtTheBestStepThatDoes) {
  constexpr double kPhone = 1.0 / 30.0;
  struct Case {
    const char* what;
    double budget;
    std::vector<double> windows;  // the frame time throughout each window
    std::vector<int> steps;
  } cases[] = {
      {"40 fps on a desktop: down to the lowest step", AutoQuality::kBudget, {0.025, 0.025, 0.025, 0.025}, {2, 1, 0, 0}},
      {"40 fps on a phone holds 30: the start step stays", kPhone, {0.025, 0.025, 0.025}, {3, 3, 3}},
      {"20 fps on a phone: down until the frames are fast enough", kPhone, {0.05, 0.045, 0.03, 0.03}, {2, 1, 1, 1}},
      {"plenty of room: up to the top step, and no further", AutoQuality::kBudget, {0.005, 0.005, 0.005}, {4, 4, 4}},
      // Up only with plenty of room, and never back to a step found too slow: it settles.
      {"a phone between the two: stays", kPhone, {0.025, 0.02, 0.025}, {3, 3, 3}},
      {"a step found too slow is not climbed again", kPhone, {0.04, 0.01, 0.01}, {2, 2, 2}},
  };
  for (const Case& c : cases) {
    AutoQuality q;
    q.setBudget(c.budget);
    EXPECT_EQ(stepsAfter(q, c.windows), c.steps) << c.what;
  }
}

TEST(AutoQuality, AResetStartsOverWithTheSameBudget) {
  AutoQuality q;
  q.setBudget(1.0 / 30.0);
  stepsAfter(q, {0.05, 0.05});
  ASSERT_EQ(q.step(), 1);
  q.reset();
  EXPECT_EQ(q.step(), AutoQuality::kStart);
  EXPECT_EQ(stepsAfter(q, {0.025}), std::vector<int>{3}) << "still the phone's budget";
}

// Frame by frame: a window's worth of slightly slow frames steps down once, but frames far over the
// budget step down after a short window, so that a slow machine does not stutter through a whole
// window per step; a few hitches in a good window move nothing.
TEST(AutoQuality, StepsDownSoonerTheFurtherOverTheBudget) {
  const int start = AutoQuality::kStart, w = AutoQuality::kWindow, s = AutoQuality::kShortWindow;
  struct Stretch {
    double ms;
    int frames;
  };
  struct Case {
    const char* what;
    std::vector<Stretch> stretches;
    std::vector<int> steps;  // after each stretch
  } cases[] = {
      {"a little slow: one step a window", {{20, w - 1}, {20, 1}, {20, w}}, {start, start - 1, start - 2}},
      {"far too slow: one step a short window", {{40, s - 1}, {40, 1}, {40, s}}, {start, start - 1, start - 2}},
      {"a hitch in a good window", {{15, w - 3}, {200, 3}}, {start, start}},
  };
  for (const Case& c : cases) {
    AutoQuality q;
    std::vector<int> steps;
    for (const Stretch& st : c.stretches) {
      for (int f = 0; f < st.frames; ++f) q.frame(st.ms / 1000.0);
      steps.push_back(q.step());
    }
    EXPECT_EQ(steps, c.steps) << c.what;
  }
}

TEST(AutoQuality, StoredLevelsAreFixedStepsAndTheRestIsAuto) {
  EXPECT_EQ(fixedQualityStep(std::nullopt), std::nullopt);
  EXPECT_EQ(fixedQualityStep(0), 0);
  EXPECT_EQ(fixedQualityStep(1), 0);
  EXPECT_EQ(fixedQualityStep(2), 2);
  EXPECT_EQ(fixedQualityStep(3), 4);
  EXPECT_EQ(fixedQualityStep(7), std::nullopt);
}

}  // namespace
}  // namespace mf::render
