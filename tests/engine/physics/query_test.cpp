/*
 * Checks that raycasts, sphere overlaps and the search for bodies describe the scene as it now
 * stands, including after a settled static collider has been edited. RaycastTest sets up a shared
 * layout of a wall, a trigger zone in front of it and a car with two child colliders, while tests
 * on plain PhysicsTest build their own. Tests of edits let the world settle, make one change, step
 * once and compare the hit distance with one worked out by hand.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <functional>

#include "engine/reflect/text.h"
#include "physics_fixture.h"

namespace mf::test {
namespace {

class RaycastTest : public PhysicsTest {
protected:
  RaycastTest() {
    box("wall", {0, 0, 10}, {4, 4, 1});
    box("zone", {0, 0, 5}, {4, 4, 1}, true);
    // The car object has no collider of its own, so a hit names the door or the roof while the
    // body it reports sits on the parent.
    SceneObject& car = scene().createObject("car");
    car.transform().setPosition({10, 0, 0});
    body(car, false);
    box("door", {10, 0, -1}, {2, 2, 0.5f}, false, &car);
    box("roof", {10, 2, 0}, {2, 0.5f, 2}, false, &car);
  }
};

TEST_F(RaycastTest, RayReportsTheNearestHitWithinItsLength) {
  struct Case {
    const char* name;
    Vec3 origin, direction;
    float length;
    bool hitTriggers;
    const char* expected;  // nullptr: a miss
    float distance;
  };
  // Distances run to the near face: the wall's is at 10 - 0.5 = 9.5, the zone's at 5 - 0.5 = 4.5,
  // the door's at -1.25, which is 8.75 from z = -10, and the roof's top at 2.25, which is 7.75
  // below y = 10. The zone case passes a direction of length 2 and still expects 4.5, so distances
  // are in metres, not in multiples of the direction.
  const Case cases[] = {
      {"straight at the wall, through the zone", {0, 0, 0}, {0, 0, 1}, 100, false, "wall", 9.5f},
      {"the zone when triggers count", {0, 0, 0}, {0, 0, 2}, 100, true, "zone", 4.5f},
      {"too short to reach", {0, 0, 0}, {0, 0, 1}, 9.0f, false, nullptr, 0},
      {"pointing away", {0, 0, 0}, {0, 0, -1}, 100, false, nullptr, 0},
      {"a child collider of a body", {10, 0, -10}, {0, 0, 1}, 100, false, "door", 8.75f},
      {"another child of it", {10, 10, 0}, {0, -1, 0}, 100, false, "roof", 7.75f},
      {"no direction", {0, 0, 0}, {0, 0, 0}, 100, false, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    // No step has run since the objects were created, so the query itself has to see colliders
    // that are new to the scene.
    bool found = physics().raycast(c.origin, c.direction, c.length, hit, ~0u, c.hitTriggers);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) {
      EXPECT_TRUE(hit.collider.isEmpty());
      continue;
    }
    EXPECT_EQ(hit.collider->object().name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // Each ray meets a box face head on, so the normal is exactly opposite to the direction and
    // the dot product is -1.
    EXPECT_NEAR(dot(hit.normal, c.direction.normalized()), -1.0f, 1e-3f);
    Vec3 expectedPoint = c.origin + c.direction.normalized() * c.distance;
    EXPECT_NEAR(distance(hit.point, expectedPoint), 0.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody.isEmpty(), std::string(c.expected) != "door" && std::string(c.expected) != "roof");
  }
}

TEST_F(RaycastTest, AStaticColliderMovedByCodeIsFoundWhereItNowIs) {
  // Static bounds are not refreshed every step, only when the collider is seen to move.
  RaycastHit hit;
  steps(1);
  scene().find("wall")->transform().setPosition({-30, 0, 10});
  steps(1);
  // A ray that does not cross the old place, so stale bounds could not lead it to the wall.
  ASSERT_TRUE(physics().raycast({-30, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_EQ(hit.collider->object().name(), "wall");
  // A length of 9.9 reaches past the old face at 9.5, so a wall left behind in the physics world
  // would be hit.
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, 9.9f, hit)) << "nothing is left at the old place";
}

// Static colliders are skipped by the step while nothing about them changes; every kind of change
// must still reach the physics world.
TEST_F(PhysicsTest, EveryChangeToASettledStaticColliderReachesTheWorld) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& wall, SceneObject& holder)> change;
    float distance;  // along the ray from the origin to +z; 0: no hit
  };
  // The wall's centre is at 10 and its half depth is 0.5. Moving the holder by 2 gives 12 - 0.5 =
  // 11.5; scaling it by 3 moves the centre to 30 and the half depth to 1.5, giving 28.5; a depth
  // of 3 gives 10 - 1.5 = 8.5; a centre offset of -2 gives 8 - 0.5 = 7.5.
  const Case cases[] = {
      {"unchanged", [](SceneObject&, SceneObject&) {}, 9.5f},
      {"its holder moved", [](SceneObject&, SceneObject& h) { h.transform().setPosition({0, 0, 2}); }, 11.5f},
      {"its holder scaled", [](SceneObject&, SceneObject& h) { h.transform().setLocalScale({1, 1, 3}); }, 28.5f},
      {"resized", [](SceneObject& w, SceneObject&) { w.getComponent<BoxCollider>()->setSize({4, 4, 3}); }, 8.5f},
      {"its centre moved", [](SceneObject& w, SceneObject&) { w.getComponent<BoxCollider>()->setCenter({0, 0, -2}); }, 7.5f},
      {"made a trigger", [](SceneObject& w, SceneObject&) { w.getComponent<BoxCollider>()->setTrigger(true); }, 0},
      {"moved to another layer", [](SceneObject& w, SceneObject&) { w.setLayer(3); }, 0},
      {"re-parented onto an object further on",
       [](SceneObject& w, SceneObject&) {
         SceneObject& further = w.scene().createObject("further");
         further.transform().setPosition({0, 0, 2});
         // With false the wall keeps its local position instead of its world one, so it lands at 2
         // + 10 = 12 and its face at 11.5.
         w.scene().reparent(w, &further, false);
       },
       11.5f},
      {"resized by name",
       [](SceneObject& w, SceneObject&) {
         std::string error;
         // A failed ASSERT leaves only this lambda; the loop below still goes on to its raycast.
         ASSERT_TRUE(reflect::setField(*w.getComponent<BoxCollider>(), "size", "4 4 3", error)) << error;
       },
       8.5f},
      {"disabled", [](SceneObject& w, SceneObject&) { w.getComponent<BoxCollider>()->setEnabled(false); }, 0},
      {"disabled for a step, then enabled",
       [this](SceneObject& w, SceneObject&) {
         w.getComponent<BoxCollider>()->setEnabled(false);
         // The step in between lets the world see the collider as disabled, so enabling it has to
         // bring it back.
         steps(1);
         w.getComponent<BoxCollider>()->setEnabled(true);
       },
       9.5f},
      {"destroyed", [](SceneObject& w, SceneObject&) { w.scene().destroy(*w.getComponent<BoxCollider>()); }, 0},
      {"other layers set to ignore each other", [this](SceneObject&, SceneObject&) { physics().ignoreLayerCollision(5, 6); },
       9.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    SceneObject& holder = scene().createObject("holder");
    holder.setStatic(true);
    SceneObject& wall = box("wall", {0, 0, 10}, {4, 4, 1}, false, &holder);
    wall.setStatic(true);
    steps(100);  // long settled
    c.change(wall, holder);
    steps(1);
    RaycastHit hit;
    // The mask leaves out layer 3, which turns the move to that layer into a miss. The trigger
    // case misses because this call does not ask for triggers.
    bool found = physics().raycast({0, 0, 0}, {0, 0, 1}, 100, hit, ~(1u << 3));
    ASSERT_EQ(found, c.distance > 0);
    if (found) EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  }
}

TEST_F(PhysicsTest, AStaticColliderGivenABodyAboveItMovesWithTheBody) {
  SceneObject& holder = scene().createObject("holder");
  box("wall", {0, 0, 10}, {4, 4, 1}, false, &holder);
  steps(2);
  Rigidbody& b = body(holder, false, true);
  steps(1);
  EXPECT_EQ(scene().find("wall")->getComponent<BoxCollider>()->attachedRigidbody(), &b);
  holder.transform().setPosition({0, 0, 5});
  steps(1);
  RaycastHit hit;
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  // The wall keeps its offset of 10 from the holder, so its centre is at 15 and its face at 14.5.
  EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
}

// A triangle list written by name (the runner's `set`, the inspector) keeps its length, so only
// the collider's own account of the edit tells the world that the settled mesh is out of date.
TEST_F(PhysicsTest, ASettledMeshRewrittenByNameIsRebuilt) {
  SceneObject& o = scene().createObject("panes");
  // Two panes across the ray along +z, one at z = 10 and one at z = 5; the mesh holds the far one.
  o.addComponent<MeshCollider>().setMesh({{-2, -2, 10}, {2, -2, 10}, {0, 2, 10}, {-2, -2, 5}, {2, -2, 5}, {0, 2, 5}},
                                         {0, 1, 2});
  steps(10);
  RaycastHit hit;
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
  std::string error;
  // Indices 3 to 5 are the vertices at z = 5. The vertices stay as they are and the list still has
  // three entries, so comparing sizes would not reveal the edit.
  ASSERT_TRUE(reflect::setField(*o.getComponent<MeshCollider>(), "triangles", "[3, 4, 5]", error)) << error;
  steps(1);
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f) << "the ray still meets the pane the mesh no longer holds";
}

TEST_F(RaycastTest, LayerMaskSkipsOtherLayers) {
  scene().find("wall")->setLayer(3);
  RaycastHit hit;
  // This mask is every layer but 3 and the next one is layer 3 alone. No step follows setLayer(),
  // so the query must use the new layer at once.
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, 100, hit, ~(1u << 3)));
  EXPECT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, 100, hit, 1u << 3));
}

TEST_F(PhysicsTest, BodiesOfAnObjectAndItsActiveDescendantsInHierarchyOrder) {
  SceneObject& root = scene().createObject("root");
  SceneObject& a = scene().createObject("a", &root);
  SceneObject& a1 = scene().createObject("a1", &a);
  SceneObject& off = scene().createObject("off", &root);
  SceneObject& offChild = scene().createObject("offChild", &off);
  SceneObject& b = scene().createObject("b", &root);
  // Bodies are added in a shuffled order, so the expected order can come only from the hierarchy.
  for (SceneObject* o : {&b, &a1, &root, &offChild, &a}) body(*o, false);
  // offChild is not switched off itself; it must be left out because its parent is.
  off.setActive(false);
  std::vector<std::string> names;
  for (Rigidbody* r : rigidbodiesInChildren(root)) names.push_back(r->object().name());
  EXPECT_EQ(names, (std::vector<std::string>{"root", "a", "a1", "b"}));
}

TEST_F(RaycastTest, ASphereFindsEachOverlappingColliderOnce) {
  struct Case {
    const char* name;
    Vec3 centre;
    float radius;
    bool hitTriggers;
    std::vector<std::string> expected;  // sorted
  };
  // The wall's face at 9.5 is 1.5 from the centre at z = 8, so a radius of 2 reaches it and 1.4
  // does not. From {10, 1, -0.5} the door is 0.25 away and the roof 0.75, both within 1.2.
  const Case cases[] = {
      {"the wall's face within reach", {0, 0, 8}, 2.0f, false, {"wall"}},
      {"short of the wall", {0, 0, 8}, 1.4f, false, {}},
      {"both children of the car", {10, 1, -0.5f}, 1.2f, false, {"door", "roof"}},
      {"the zone only when triggers count", {0, 0, 5}, 1.0f, true, {"zone"}},
      {"no trigger otherwise", {0, 0, 5}, 1.0f, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Ref<Collider>> found;
    physics().overlapSphere(c.centre, c.radius, found, ~0u, c.hitTriggers);
    std::vector<std::string> names;
    for (const auto& r : found) names.push_back(r->object().name());
    // Sorting takes the order of results out of the comparison, while a collider reported twice
    // would still show up as an extra name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.expected);
  }
}

}  // namespace
}  // namespace mf::test
