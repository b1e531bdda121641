/*
 * Schedules methods by name or member pointer on a probe and advances the world to see when they
 * run. `run(n)` steps n frames of 0.1 s unless a step is given, so delays translate directly into
 * frame counts. `ping` raises the probe's `count` and writes to the shared journal, which is how
 * the tests tell how often and in what order calls ran.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace mf::test {
namespace {

using Strings = std::vector<std::string>;

using DelayedCalls = OneProbe;

TEST_F(DelayedCalls, SameNameTwiceRunsTwiceAndCancelRemovesEveryPendingCall) {
  probe.invoke("ping", 0.5f);
  probe.invoke("ping", 0.5f);
  run(6);
  EXPECT_EQ(probe.count, 2);

  probe.invoke("ping", 0.5f);
  probe.invoke("ping", 1.0f);
  EXPECT_TRUE(probe.isInvoking("ping"));
  probe.cancelInvoke("ping");
  EXPECT_FALSE(probe.isInvoking("ping"));
  // 1.2 s passes both cancelled due times, so a call left behind would show up in the count.
  run(12);
  EXPECT_EQ(probe.count, 2);
}

TEST_F(DelayedCalls, CancelTouchesOnlyThatBehaviourAndName) {
  Probe& other = scene.createObject("other").addComponent<Probe>();
  probe.invoke("ping", 0.2f);
  probe.invoke("add", 0.2f);  // needs an argument: logged, not run
  other.invoke("ping", 0.2f);
  probe.cancelInvoke("add");
  run(3);
  EXPECT_EQ(probe.count, 1);
  EXPECT_EQ(other.count, 1);
}

TEST_F(DelayedCalls, RunsAfterDeactivationAndIsDroppedOnDestroy) {
  probe.invoke("ping", 0.25f);
  object.setActive(false);
  run(3);
  EXPECT_EQ(probe.count, 1) << "a pending call still runs on a deactivated object";

  Probe& doomed = scene.createObject("doomed").addComponent<Probe>();
  doomed.invoke("ping", 0.25f);
  // The object goes at the end of the next frame, at 0.1 s, while its call is due at 0.25 s. The
  // call is therefore still pending when its target disappears.
  scene.destroy(doomed.object());
  log::Capture capture;
  run(5);
  EXPECT_EQ(scene.objectCount(), 1u);
  EXPECT_TRUE(capture.lines().empty()) << "a dropped call is not an error";
}

TEST_F(DelayedCalls, FrozenAtTimeScaleZeroAndResumeWhereTheyStopped) {
  probe.invoke("ping", 0.5f);
  run(3);  // 0.3 s
  world.time().timeScale = 0;
  // 50 frames would be 5 s of unscaled time, ten times the delay; at scale 0 none of it counts
  // towards the call.
  run(50);
  EXPECT_EQ(probe.count, 0);
  world.time().timeScale = 1;
  run(1);  // 0.4 s
  EXPECT_EQ(probe.count, 0);
  run(1);  // 0.5 s
  EXPECT_EQ(probe.count, 1);
}

TEST_F(DelayedCalls, ZeroDelayRunsAfterTheCallerHasReturnedInTheSameFrame) {
  run(1);
  journal().clear();
  probe.onUpdateHook = [](Probe& p) {
    p.invoke("ping", 0);
    journal().push_back("update returns");
    p.onUpdateHook = nullptr;
  };
  run(1);
  EXPECT_EQ(journal(), (Strings{"probe:update", "update returns", "probe:ping"}));
}

TEST_F(DelayedCalls, ZeroDelayScheduledFromADelayedCallWaitsForTheNextFrame) {
  probe.onCall = [](Probe& p) {
    if (p.count < 3) p.invoke("ping", 0);
  };
  probe.invoke("ping", 0);
  // One frame runs one call even though `ping` schedules itself again with no delay. Without that
  // limit, such a chain would run to its end inside a single frame.
  run(1);
  EXPECT_EQ(probe.count, 1);
  run(2);
  EXPECT_EQ(probe.count, 3);
}

TEST_F(DelayedCalls, DueCallsRunInTimeOrderThenSchedulingOrder) {
  Probe& a = scene.createObject("a").addComponent<Probe>();
  Probe& b = scene.createObject("b").addComponent<Probe>();
  a.label = "a";
  b.label = "b";
  run(1);
  journal().clear();
  b.invoke("ping", 0.3f);
  a.invoke("ping", 0.2f);
  b.invoke("ping", 0.2f);
  a.invoke("ping", 0.3f);
  // A single 1 s frame makes the four calls due together, so frame timing cannot sort them. The
  // two at 0.2 s come first, a before b as scheduled, then those at 0.3 s, b before a.
  run(1, 1.0f);
  Strings pings;
  for (auto& e : journal())
    if (e.ends_with(":ping")) pings.push_back(e);
  EXPECT_EQ(pings, (Strings{"a:ping", "b:ping", "b:ping", "a:ping"}));
}

TEST_F(DelayedCalls, AMethodNamedByItsMemberPointerIsTheSameCallAsByItsName) {
  probe.invoke(&Probe::ping, 0.5f);
  EXPECT_TRUE(probe.isInvoking("ping"));
  run(6);
  EXPECT_EQ(probe.count, 1);
  probe.invoke("ping", 0.5f);
  EXPECT_TRUE(probe.isInvoking(&Probe::ping));
  probe.cancelInvoke(&Probe::ping);
  EXPECT_FALSE(probe.isInvoking("ping"));
  run(6);
  EXPECT_EQ(probe.count, 1);

  log::Capture capture;
  probe.invoke(&Probe::unregistered, 0.1f);
  EXPECT_TRUE(capture.contains("Probe: a delayed call names a method that its describe function does not register"));
  EXPECT_FALSE(capture.contains("has no method")) << "one line for one mistake";
  EXPECT_EQ(scene.pendingCallCount(), 0u);
}

TEST_F(DelayedCalls, UnknownMethodIsLoggedAndNothingIsScheduled) {
  log::Capture capture;
  probe.invoke("nosuchmethod", 0.1f);
  EXPECT_TRUE(capture.contains("nosuchmethod"));
  EXPECT_EQ(scene.pendingCallCount(), 0u);
}

TEST_F(DelayedCalls, DelayedDestroyRemovesTheObjectWhenDue) {
  Ref<SceneObject> ref(object);
  scene.destroy(object, 0.5f);
  // 0.4 s is short of the 0.5 s delay; two more frames reach 0.6 s.
  run(4);
  EXPECT_TRUE(ref);
  run(2);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace mf::test
