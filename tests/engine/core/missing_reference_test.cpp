/*
 * Uses empty or stale references inside callbacks and checks that only the running callback ends.
 * The thrown MissingReference is caught around the step and logged with the component, the
 * callback and the object's path, after which the frame goes on. The fixture's capture collects
 * those lines for the whole test.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace mf::test {
namespace {

class MissingReferences : public ::testing::Test, JournalTest {
protected:
  World world;
  Scene& scene = world.scene();
  log::Capture capture;

  Probe& make(const char* name) {
    Probe& p = scene.createObject(name).addComponent<Probe>();
    p.label = name;
    return p;
  }
};

TEST_F(MissingReferences, EndsItsStepAndTheNextCallbackStillRuns) {
  Probe& broken = make("broken");
  Probe& fine = make("fine");
  broken.onUpdateHook = [](Probe& p) {
    p.target->setActive(false);  // empty: throws here
    journal().push_back("unreachable");
  };
  world.frame(0.016f);
  world.frame(0.016f);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "unreachable"), 0);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "fine:update"), 2);
  // One line per frame: a repeated failure is logged again, and the probe keeps being updated.
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0], "missing reference in Probe.update on /broken: the reference is empty");
  (void)fine;
}

TEST_F(MissingReferences, EveryKindOfCallbackIsGuarded) {
  Probe& p = make("p");
  // `peer` is not set, so calling through it throws.
  auto boom = [](Probe& self) { self.peer->ping(); };
  p.onCall = boom;
  p.invoke("ping", 0);
  // The probe is a parameter, not a capture: a coroutine keeps its parameters in its frame, while
  // captures would go with the temporary lambda.
  p.startRoutine([](Probe& self) -> Routine {
    co_await nextFrame();
    self.target->name();
  }(p));
  SceneObject& later = scene.createObject("later");
  // Held inactive until both hooks are set; otherwise awake and onEnable would run inside
  // `addComponent`.
  later.setActive(false);
  Probe& l = later.addComponent<Probe>();
  l.onAwake = boom;
  l.onEnableHook = boom;
  later.setActive(true);
  world.frame(0.016f);
  world.frame(0.016f);
  for (const char* step : {"Probe.ping", "Probe.routine", "Probe.awake", "Probe.onEnable"})
    EXPECT_TRUE(capture.contains(step)) << step;
  // Failing in awake and onEnable does not stop the component from starting.
  EXPECT_TRUE(l.started());
}

TEST_F(MissingReferences, ReferenceToADestroyedObjectReadsAsEmpty) {
  Probe& p = make("p");
  SceneObject& gone = scene.createObject("gone");
  p.target = Ref<SceneObject>(gone);
  scene.destroy(gone);
  world.frame(0.016f);
  EXPECT_FALSE(p.target);
  EXPECT_TRUE(p.target == nullptr);
  EXPECT_FALSE(p.target.isEmpty()) << "it was set; its target is gone";
  EXPECT_THROW(p.target->name(), MissingReference);
  // A new object in the freed slot is not reachable through the old handle.
  SceneObject& fresh = scene.createObject("fresh");
  EXPECT_NE(p.target.get(), &fresh);
}

TEST_F(MissingReferences, AuthorListIndexedOutOfRangeEndsTheStepTheSameWay) {
  static List<int> table = {1, 2, 3};
  Probe& p = make("p");
  // `count` begins at 0, so the index is 3, one past the last element.
  p.onUpdateHook = [](Probe& self) { self.count = table[self.count + 3]; };
  world.frame(0.016f);
  EXPECT_TRUE(capture.contains("index 3 is outside a list of 3"));
  EXPECT_THROW(table[-1], MissingReference);
  EXPECT_EQ(table[2], 3);
}

}  // namespace
}  // namespace mf::test
