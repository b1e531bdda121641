/*
 * Checks rotations, world poses through chains of parents, re-parenting, and the notices watchers
 * get when an object changes. Each test builds its own small World and compares vectors with a
 * tolerance, since turning and scaling round the floats. Reads matter here as much as writes: some
 * checks read a position between two changes to see that the later change still gets through.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace mf {
namespace {

// Compares the components one by one, so a failure names the axis that is off.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerAnglesRoundTripInDegrees) {
  const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {0, 0, 45}, {10, 20, 30}, {80, 200, 300}, {350, 10, 5}};
  for (const Vec3& e : cases) {
    // Different angle triples can describe the same rotation, so the two rotations are compared
    // and not the angles themselves.
    Vec3 back = Quat::fromEulerDegrees(e).eulerDegrees();
    EXPECT_LT(angleBetween(Quat::fromEulerDegrees(back), Quat::fromEulerDegrees(e)), 0.01f)
        << e.x << " " << e.y << " " << e.z;
  }
  // These two lines pin down the signs: a yaw of +90 turns forward to the right, and a negative
  // pitch raises the nose.
  expectNear(Quat::fromEulerDegrees({0, 90, 0}) * Vec3::forward(), Vec3::right());
  expectNear(Quat::fromEulerDegrees({-90, 0, 0}) * Vec3::forward(), Vec3::up());
}

TEST(Transform, WorldPoseComposesThroughParentsAndUpdatesWhenAParentMoves) {
  World world;
  Scene& s = world.scene();
  SceneObject& a = s.createObject("a");
  SceneObject& b = s.createObject("b", &a);
  a.transform().setLocalPosition({1, 0, 0});
  a.transform().setLocalEulerAngles({0, 90, 0});
  a.transform().setLocalScale({2, 2, 2});
  b.transform().setLocalPosition({0, 0, 1});
  // The child's (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and shifted by the parent's
  // position to (3, 0, 0).
  expectNear(b.transform().position(), {3, 0, 0});
  // Only the parent moves, and the child's position has just been read, so a stale pose in the
  // child would show here.
  a.transform().setLocalPosition({0, 0, 0});
  expectNear(b.transform().position(), {2, 0, 0});
  expectNear(b.transform().inverseTransformPoint(b.transform().position()), {0, 0, 0});
  expectNear(b.transform().forward(), Vec3::right());
  // A world position has to be taken back through the parent's turn and scale of 2 before it can
  // be stored as a local one.
  b.transform().setPosition({5, 5, 5});
  expectNear(b.transform().position(), {5, 5, 5});
}

TEST(Transform, ReparentKeepsTheWorldPoseByDefault) {
  World world;
  Scene& s = world.scene();
  SceneObject& p = s.createObject("p");
  p.transform().setPosition({10, 0, 0});
  p.transform().setEulerAngles({0, 45, 0});
  SceneObject& c = s.createObject("c");
  c.transform().setPosition({1, 2, 3});
  c.transform().setParent(&p.transform());
  expectNear(c.transform().position(), {1, 2, 3});
  EXPECT_EQ(p.transform().childCount(), 1);
  // With false the world pose need not be kept; without a parent, world and local position are the
  // same.
  c.transform().setParent(nullptr, false);
  expectNear(c.transform().position(), c.transform().localPosition());
  EXPECT_EQ(s.rootTransforms().size(), 2u);
  p.transform().setParent(&p.transform());  // a cycle is refused
  EXPECT_EQ(p.transform().parent(), nullptr);
}

TEST(Transform, ReparentUnderAnInactiveParentDisablesTheObject) {
  World world;
  Scene& s = world.scene();
  SceneObject& off = s.createObject("off");
  off.setActive(false);
  SceneObject& o = s.createObject("o");
  // The object was never switched off itself: its place under an inactive parent is what turns it
  // off.
  o.transform().setParent(&off.transform());
  EXPECT_FALSE(o.activeInHierarchy());
}

// A watcher that mirrors a settled object reads it once and then relies on hearing of every later
// change: one that goes unheard leaves its mirror stale for good.
TEST(Transform, AWatchedObjectIsHeardAfterEachChangeOfItsPoseOrLayer) {
  // Adds 1 for a notice about the chosen object and 0 for one about another, so the other objects'
  // changes do not blur the count.
  struct Ear : ObjectWatcher {
    SceneObject* of = nullptr;
    int heard = 0;
    void objectChanged(SceneObject& o) override { heard += &o == of; }
  };
  struct Case {
    const char* name;
    std::function<void(SceneObject& root, SceneObject& mid, SceneObject& leaf, SceneObject& other)> change;
    // The exact number of notices, so that a doubled one fails as well as a missing one.
    int heard;
  };
  const Case cases[] = {
      {"moved itself", [](auto&, auto&, auto& leaf, auto&) { leaf.transform().setLocalPosition({1, 0, 0}); }, 1},
      {"an ancestor turned", [](auto& root, auto&, auto&, auto&) { root.transform().setLocalEulerAngles({0, 90, 0}); }, 1},
      {"its parent scaled", [](auto&, auto& mid, auto&, auto&) { mid.transform().setLocalScale({2, 2, 2}); }, 1},
      {"re-parented", [](auto&, auto&, auto& leaf, auto& other) { leaf.transform().setParent(&other.transform()); }, 1},
      {"its layer changed", [](auto&, auto&, auto& leaf, auto&) { leaf.setLayer(4); }, 1},
      {"its layer set as it was", [](auto&, auto&, auto& leaf, auto&) { leaf.setLayer(0); }, 0},
      {"another object moved", [](auto&, auto&, auto&, auto& other) { other.transform().setLocalPosition({1, 0, 0}); }, 0},
      {"moved, read by someone else, moved again",
       [](auto&, auto&, auto& leaf, auto&) {
         // The read between the two moves settles the object again, which makes the second move a
         // new change with its own notice.
         leaf.transform().setLocalPosition({1, 0, 0});
         (void)leaf.transform().position();
         leaf.transform().setLocalPosition({2, 0, 0});
       },
       2},
      {"its parent moved after the object itself",
       [](auto&, auto& mid, auto& leaf, auto&) {
         // The leaf has not been read since its own move, so the parent's move adds no second
         // notice.
         leaf.transform().setLocalPosition({1, 0, 0});
         (void)mid.transform().position();  // the parent is clean again, the object is not
         mid.transform().setLocalPosition({0, 1, 0});
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Scene& s = world.scene();
    SceneObject& root = s.createObject("root");
    SceneObject& mid = s.createObject("mid", &root);
    SceneObject& leaf = s.createObject("leaf", &mid);
    SceneObject& other = s.createObject("other");
    Ear ear;
    ear.of = &leaf;
    s.addWatcher(ear);
    (void)leaf.transform().position();  // a watcher reads the object as it starts watching
    leaf.watch(true);
    c.change(root, mid, leaf, other);
    EXPECT_EQ(ear.heard, c.heard);
    // The ear is still registered with the scene here, so ending the watch on the object must be
    // enough to silence it.
    leaf.watch(false);
    ear.heard = 0;
    leaf.transform().setLocalPosition({5, 0, 0});
    EXPECT_EQ(ear.heard, 0) << "heard after the watch ended";
    // The ear is destroyed before the world at the end of each round, so it is taken off the scene
    // first.
    s.removeWatcher(ear);
  }
}

}  // namespace
}  // namespace mf
