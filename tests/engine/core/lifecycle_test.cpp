/*
 * Pins down when a component's awake, onEnable, start, update, onDisable and onDestroy run, and in
 * what order. Probes append "label:callback" to a shared journal; a test sets up objects, clears
 * the journal, triggers a change or steps a frame, then compares the whole sequence. Activation
 * changes act immediately, while start and update belong to the frame, and destruction and scene
 * swaps wait for its end. Clearing the journal between steps matters, since the comparisons are
 * exact.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace mf::test {
namespace {

using Strings = std::vector<std::string>;

class Lifecycle : public ::testing::Test, JournalTest {
protected:
  World world;
  Scene& scene = world.scene();

  // The label is assigned only after `addComponent` returns. On an active object of the live
  // scene, awake and onEnable have run by then and are journalled as "probe"; in a staged scene or
  // on an inactive object they come later and use the given label.
  Probe& probe(SceneObject& o, std::string label) {
    Probe& p = o.addComponent<Probe>();
    p.label = std::move(label);
    return p;
  }
};

TEST_F(Lifecycle, AddedBehaviourAwakesAndEnablesAtOnceAndStartsBeforeFirstUpdate) {
  SceneObject& o = scene.createObject("o");
  // The label is set after awake and onEnable ran under the default label.
  probe(o, "a");
  EXPECT_EQ(journal(), (Strings{"probe:awake", "probe:onEnable"}));
  journal().clear();
  world.frame(0.016f);
  world.frame(0.016f);
  EXPECT_EQ(journal(), (Strings{"a:start", "a:update", "a:update"}));
}

TEST_F(Lifecycle, SceneActivationRunsAwakeAndEnableInHierarchyOrderAndSkipsInactive) {
  auto staged = world.makeScene("staged");
  SceneObject& root = staged->createObject("root");
  SceneObject& child = staged->createObject("child", &root);
  SceneObject& off = staged->createObject("off", &root);
  off.setActive(false);
  probe(root, "root");
  probe(child, "child");
  Probe& offProbe = probe(off, "off");
  Probe& disabled = probe(child, "disabled");
  disabled.setEnabled(false);
  EXPECT_TRUE(journal().empty()) << "a scene that is not live runs no callbacks";

  // The world takes over the staged scene, and the references to its objects stay usable
  // afterwards, as `off` below relies on.
  world.setScene(std::move(staged));
  // A disabled component still awakes but gets no onEnable. An inactive object gets neither, so
  // "off" is absent until it is activated.
  EXPECT_EQ(journal(), (Strings{"root:awake", "root:onEnable", "child:awake", "child:onEnable", "disabled:awake"}));
  journal().clear();

  world.frame(0.016f);
  // Starts run for the whole scene before the first update, not start and update per component.
  EXPECT_EQ(journal(), (Strings{"root:start", "child:start", "root:update", "child:update"}));
  journal().clear();

  off.setActive(true);
  EXPECT_EQ(journal(), (Strings{"off:awake", "off:onEnable"}));
  // Activation alone does not start a behaviour; start waits for a frame.
  EXPECT_FALSE(offProbe.started());
}

TEST_F(Lifecycle, ActiveInHierarchyFollowsAncestorsAndFiresOnceEachWay) {
  SceneObject& a = scene.createObject("a");
  SceneObject& b = scene.createObject("b", &a);
  SceneObject& c = scene.createObject("c", &b);
  probe(b, "b");
  probe(c, "c");
  journal().clear();

  a.setActive(false);
  EXPECT_FALSE(c.activeInHierarchy());
  EXPECT_TRUE(c.activeSelf());
  EXPECT_EQ(journal(), (Strings{"b:onDisable", "c:onDisable"}));
  journal().clear();

  c.setActive(false);  // already inactive in hierarchy: nothing to report
  // Only b returns, because c now has its own flag off as well as having had an inactive ancestor.
  a.setActive(true);
  EXPECT_EQ(journal(), (Strings{"b:onEnable"}));
  EXPECT_FALSE(c.activeInHierarchy());
}

TEST_F(Lifecycle, DeactivationMidFrameSkipsTheRestOfThatFramesUpdates) {
  SceneObject& first = scene.createObject("first");
  SceneObject& second = scene.createObject("second");
  Probe& a = probe(first, "a");
  probe(second, "b");
  world.frame(0.016f);
  journal().clear();

  // `second` comes after `first` in update order, so its update for this frame is still ahead when
  // the hook switches it off.
  a.onUpdateHook = [&](Probe&) { second.setActive(false); };
  world.frame(0.016f);
  EXPECT_EQ(journal(), (Strings{"a:update", "b:onDisable"}));
  journal().clear();

  a.onUpdateHook = [&](Probe&) { second.setActive(true); };
  world.frame(0.016f);
  EXPECT_EQ(journal(), (Strings{"a:update", "b:onEnable", "b:update"}))
      << "a behaviour that has started goes on updating in the same frame it is re-enabled";
}

TEST_F(Lifecycle, DisabledBeforeStartStartsWhenEnabledAgain) {
  SceneObject& o = scene.createObject("o");
  Probe& p = probe(o, "p");
  p.setEnabled(false);
  world.frame(0.016f);
  EXPECT_FALSE(p.started());
  journal().clear();
  p.setEnabled(true);
  world.frame(0.016f);
  EXPECT_EQ(journal(), (Strings{"p:onEnable", "p:start", "p:update"}));
}

TEST_F(Lifecycle, InstantiatedCopyAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
  SceneObject& original = scene.createObject("template");
  // Keeps the template out of the journal: its probe shares the label "copy" with the instance and
  // would otherwise add callbacks under the same name.
  original.setActive(false);
  probe(original, "copy");
  SceneObject& spawner = scene.createObject("spawner");
  Probe& s = probe(spawner, "spawner");
  world.frame(0.016f);
  journal().clear();

  s.onUpdateHook = [&](Probe&) {
    SceneObject& copy = scene.instantiate(original);
    copy.setActive(true);
    journal().push_back("spawned");
  };
  world.frame(0.016f);
  // Without this the next frame would spawn a second copy.
  s.onUpdateHook = nullptr;
  world.frame(0.016f);
  // The copy awakes inside `setActive`, before "spawned" is written. It starts in the frame that
  // spawned it, but its first update comes one frame later.
  EXPECT_EQ(journal(), (Strings{"spawner:update", "copy:awake", "copy:onEnable", "spawned", "copy:start",
                                "spawner:update", "copy:update"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameAndSkipsTheSubtreeForTheRestOfTheFrame) {
  SceneObject& early = scene.createObject("early");
  SceneObject& killer = scene.createObject("killer");
  SceneObject& victim = scene.createObject("victim");
  SceneObject& child = scene.createObject("child", &victim);
  probe(early, "e");
  Probe& k = probe(killer, "k");
  probe(victim, "v");
  probe(child, "c");
  Ref<SceneObject> ref(victim);
  Ref<SceneObject> childRef(child);
  world.frame(0.016f);
  journal().clear();

  k.onUpdateHook = [&](Probe&) {
    scene.destroy(victim);
    scene.destroy(early);  // already updated this frame
    EXPECT_TRUE(ref) << "the object exists until the end of the frame";
  };
  world.frame(0.016f);
  // v and c lose their update for this frame, while e had already run. At the end of the frame
  // objects go in the order they were destroyed, victim with its child first and then early.
  EXPECT_EQ(journal(), (Strings{"e:update", "k:update", "v:onDisable", "v:onDestroy", "c:onDisable",
                                "c:onDestroy", "e:onDisable", "e:onDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_THROW(*ref, MissingReference);
  // Only `killer` is left.
  EXPECT_EQ(scene.objectCount(), 1u);
}

TEST_F(Lifecycle, AComponentDestroyedTwiceOverInOneFrameIsDisabledAndDestroyedOnce) {
  // Each case destroys the probe and then (or first) what holds it, within one frame.
  const struct {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; the scene and
    // objects are passed in.
    void (*destroy)(Scene&, SceneObject& parent, SceneObject& holder, Probe& p);
  } cases[] = {
      {"component, then its object",
       [](Scene& s, SceneObject&, SceneObject& holder, Probe& p) { s.destroy(p), s.destroy(holder); }},
      {"object, then its component",
       [](Scene& s, SceneObject&, SceneObject& holder, Probe& p) { s.destroy(holder), s.destroy(p); }},
      {"component, then its object's parent",
       [](Scene& s, SceneObject& parent, SceneObject&, Probe& p) { s.destroy(p), s.destroy(parent); }},
      {"component twice, then the scene unloads",
       [](Scene& s, SceneObject&, SceneObject&, Probe& p) { s.destroy(p), s.destroy(p), s.unload(); }},
  };
  for (const auto& c : cases) {
    SceneObject& parent = scene.createObject("parent");
    SceneObject& holder = scene.createObject("holder", &parent);
    Probe& p = probe(holder, "p");
    Ref<Probe> probeRef(p);
    Ref<SceneObject> parentRef(parent);
    // Lets the probe start and update first, so that only the teardown callbacks remain to be
    // journalled after the clear.
    world.frame(0.016f);
    journal().clear();
    c.destroy(scene, parent, holder, p);
    world.frame(0.016f);
    EXPECT_EQ(journal(), (Strings{"p:onDisable", "p:onDestroy"})) << c.what;
    EXPECT_FALSE(probeRef) << c.what;
    // When only the component or its holder was destroyed, the parent is still there; it is
    // removed so the next case begins without it.
    if (parentRef) scene.destroy(*parentRef);
    world.frame(0.016f);
  }
}

TEST_F(Lifecycle, SceneSwapDestroysOldObjectsAndOnlyStaticsSurvive) {
  // Static, so it outlives the scene its target belongs to.
  static Ref<SceneObject> kept;
  SceneObject& o = scene.createObject("old");
  probe(o, "old");
  kept = Ref<SceneObject>(o);
  journal().clear();
  world.replaceSceneAtEndOfFrame(world.makeScene("next"));
  world.frame(0.016f);
  // Asks the world for the scene, since the fixture's `scene` was bound to the old one.
  EXPECT_EQ(world.scene().name(), "next");
  EXPECT_EQ(journal(), (Strings{"old:start", "old:update", "old:onDisable", "old:onDestroy"}));
  EXPECT_FALSE(kept) << "a static Ref to an object of the old scene reads as empty";
}

TEST_F(Lifecycle, FindQueriesSeeOnlyActiveObjectsInHierarchyOrder) {
  SceneObject& a = scene.createObject("a");
  a.setTag("Enemy");
  SceneObject& b = scene.createObject("b", &a);
  b.setTag("Enemy");
  SceneObject& c = scene.createObject("c");
  c.setTag("Enemy");
  c.setActive(false);
  EXPECT_EQ(scene.findWithTag("Enemy"), &a);
  EXPECT_EQ(scene.findAllWithTag("Enemy"), (std::vector<SceneObject*>{&a, &b}));
  EXPECT_EQ(scene.findWithTag("enemy"), nullptr) << "tags compare case-sensitively";
  EXPECT_EQ(scene.find("b"), &b);
  EXPECT_EQ(scene.find("/a/b"), &b);
  EXPECT_EQ(scene.find("c"), nullptr);
  // `findByPath` also reaches inactive objects, which `find` does not.
  EXPECT_EQ(scene.findByPath("/c"), &c);
  EXPECT_EQ(&a.child(0), &b);
  EXPECT_THROW(a.child(1), MissingReference);
  EXPECT_EQ(&b.transform().root().object(), &a);
}

}  // namespace
}  // namespace mf::test
