/*
 * Checks when routines run, wait and end, using coroutines that count their steps in a probe's
 * count field. The OneProbe fixture supplies the world and advances it in frames of 0.1 s by
 * default, so a wait in seconds turns into a number of frames. The scene's routine count shows
 * whether an ended routine has given up its slot.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace mf::test {
namespace {

// The count rises only after a wait has completed, so a routine stopped while it waits adds
// nothing for that round.
Routine ticker(Probe& p, float interval, int times) {
  for (int i = 0; i < times; ++i) {
    co_await seconds(interval);
    ++p.count;
  }
}

// Never returns by itself, so it lasts until it is stopped or its owner goes.
Routine everyFrame(Probe& p) {
  for (;;) {
    co_await nextFrame();
    ++p.count;
  }
}

using Routines = OneProbe;

TEST_F(Routines, RunAtOnceUpToTheFirstWait) {
  auto r = [](Probe& p) -> Routine {
    ++p.count;
    co_await nextFrame();
    ++p.count;
  };
  probe.startRoutine(r(probe));
  EXPECT_EQ(probe.count, 1);
  run(1);
  EXPECT_EQ(probe.count, 2);
  EXPECT_EQ(scene.routineCount(), 0u) << "a finished routine frees its slot";
}

TEST_F(Routines, TwoStartsAreIndependent) {
  probe.startRoutine(ticker(probe, 0.5f, 2));
  run(3);  // 0.3 s
  probe.startRoutine(ticker(probe, 0.5f, 2));
  EXPECT_EQ(scene.routineCount(), 2u);
  // By 2.3 s both are done: the first counts near 0.5 and 1.0 s, the second near 0.8 and 1.3 s.
  run(20);
  EXPECT_EQ(probe.count, 4);
}

TEST_F(Routines, SecondsStopAtTimeScaleZeroWhileNextFrameGoesOn) {
  Probe& framer = scene.createObject("f").addComponent<Probe>();
  probe.startRoutine(ticker(probe, 0.2f, 100));
  framer.startRoutine(everyFrame(framer));
  world.time().timeScale = 0;
  run(10);
  EXPECT_EQ(probe.count, 0);
  EXPECT_EQ(framer.count, 10);
  world.time().timeScale = 1;
  // Two frames of 0.1 s complete the 0.2 s wait, which made no progress during the ten frames at
  // scale 0.
  run(2);
  EXPECT_EQ(probe.count, 1);
}

TEST_F(Routines, StopAllAndDeactivationAndDestroyEndThem) {
  probe.startRoutine(everyFrame(probe));
  probe.startRoutine(ticker(probe, 0.1f, 100));
  run(1);
  probe.stopAllRoutines();
  EXPECT_EQ(scene.routineCount(), 0u);
  int before = probe.count;
  run(3);
  EXPECT_EQ(probe.count, before);

  probe.startRoutine(everyFrame(probe));
  object.setActive(false);
  EXPECT_EQ(scene.routineCount(), 0u);
  object.setActive(true);
  before = probe.count;
  run(3);
  EXPECT_EQ(probe.count, before) << "reactivation does not restart a stopped routine";

  probe.startRoutine(everyFrame(probe));
  probe.setEnabled(false);
  EXPECT_EQ(scene.routineCount(), 1u) << "disabling the behaviour alone keeps its routines";
  scene.destroy(object);
  run(1);
  EXPECT_EQ(scene.routineCount(), 0u);
}

TEST_F(Routines, StoppingItselfEndsAtTheNextWait) {
  auto r = [](Probe& p) -> Routine {
    p.stopAllRoutines();
    ++p.count;  // still runs: the routine ends when it next suspends
    co_await nextFrame();
    ++p.count;
  };
  probe.startRoutine(r(probe));
  run(3);
  EXPECT_EQ(probe.count, 1);
  EXPECT_EQ(scene.routineCount(), 0u);
}

TEST_F(Routines, StopOneById) {
  RoutineId a = probe.startRoutine(everyFrame(probe));
  // A second routine that has to survive, so that the count shows only the named one being
  // stopped.
  probe.startRoutine(ticker(probe, 10.0f, 1));
  probe.stopRoutine(a);
  EXPECT_EQ(scene.routineCount(), 1u);
  probe.stopRoutine(a);  // a stale id does nothing
  EXPECT_EQ(scene.routineCount(), 1u);
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
  object.setActive(false);
  log::Capture capture;
  probe.startRoutine(everyFrame(probe));
  EXPECT_EQ(scene.routineCount(), 0u);
  EXPECT_TRUE(capture.contains("inactive"));
}

}  // namespace
}  // namespace mf::test
