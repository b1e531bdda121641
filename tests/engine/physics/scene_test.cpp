/*
 * Drives physics through scene objects and components and checks what can be seen from outside:
 * transforms, contact logs, ray hits and the body a collider belongs to. The first test runs no
 * steps and only sets component fields by name from text. The others step a scene, change it by
 * unloading, destroying, reparenting or resizing, and look at what physics does next.
 */
#include <gtest/gtest.h>

#include "engine/reflect/registry.h"
#include "engine/reflect/text.h"
#include "physics_fixture.h"

namespace mf::test {
namespace {

TEST_F(PhysicsTest, SceneFilesCanSetEveryPhysicsComponentByName) {
  struct Case {
    const char* type;
    const char* field;
    const char* text;
  };
  const Case cases[] = {
      {"BoxCollider", "size", "1 2 3"},          {"BoxCollider", "isTrigger", "true"},
      {"SphereCollider", "radius", "0.25"},      {"CapsuleCollider", "direction", "Z"},
      {"CapsuleCollider", "center", "0 1 0"},    {"MeshCollider", "triangles", "[0, 1, 2]"},
      {"Rigidbody", "isKinematic", "true"},      {"Rigidbody", "collisionDetectionMode", "ContinuousSpeculative"},
      {"Rigidbody", "mass", "1200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "." + c.field);
    const TypeInfo* type = reflect::findType(c.type);
    ASSERT_NE(type, nullptr);
    SceneObject& o = scene().createObject(c.type);
    Component& comp = o.addComponent(*type);
    std::string error, back;
    // The first text read back is not compared with the table, since the printed form may differ
    // from the typed one. It must instead set the field again and print the same.
    ASSERT_TRUE(reflect::setField(comp, c.field, c.text, error)) << error;
    ASSERT_TRUE(reflect::getField(comp, c.field, back, error)) << error;
    std::string again;
    ASSERT_TRUE(reflect::setField(comp, c.field, back, error)) << error;
    ASSERT_TRUE(reflect::getField(comp, c.field, again, error));
    EXPECT_EQ(again, back);
  }
  std::string error;
  Component& rb = scene().createObject("b").addComponent(*reflect::findType("Rigidbody"));
  EXPECT_FALSE(reflect::setField(rb, "collisionDetectionMode", "Sometimes", error));
  EXPECT_NE(error.find("Discrete"), std::string::npos) << error;
  EXPECT_EQ(reflect::findType("Collider")->makePool, nullptr) << "the base is abstract";
}

TEST_F(PhysicsTest, UnloadingASceneWithContactsRunsNoCallbacks) {
  SceneObject& z = box("zone", {0, 0, 0}, {4, 4, 4}, true);
  ContactLog& zoneLog = log(z);
  body(ball("visitor", {0, 0, 0}, 0.5f), false, true);
  steps(3);
  ASSERT_EQ(zoneLog.count("enter:visitor"), 1);
  // Set only after the enter was counted, so a stay or exit sent to the zone from here on fails
  // the test by itself.
  zoneLog.hook = [](const std::string&, Collider&) { ADD_FAILURE() << "a callback during unload"; };
  world().setScene(world().makeScene("next"));
  steps(3);
  EXPECT_EQ(scene().findService<PhysicsScene>(), nullptr) << "the new scene has no physics until it needs some";
}

TEST_F(PhysicsTest, DestroyingABodyLeavesItsCollidersAsStaticOnes) {
  box("ground", {0, -0.5f, 0}, {20, 1, 20});
  SceneObject& crate = box("crate", {0, 3, 0}, {1, 1, 1});
  Rigidbody& rb = body(crate);
  steps(10);
  const float y = crate.transform().position().y;
  ASSERT_LT(y, 3.0f);
  scene().destroy(rb);
  steps(10);
  // Exact equality is meant: with the body gone, nothing may move the crate any more, not even by
  // a rounding error.
  EXPECT_EQ(crate.transform().position().y, y);
  EXPECT_EQ(crate.getComponent<Collider>()->attachedRigidbody(), nullptr);
  RaycastHit hit;
  // The ray runs from y = 10 down to -10 and meets the crate before the ground, so the hit shows
  // that its collider still exists without a body.
  ASSERT_TRUE(physics().raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.collider->object().name(), "crate");
}

TEST_F(PhysicsTest, ZoneReparentedOntoABodyRidesWithIt) {
  // A completed zone attaches itself to its carrier truck and must move with it.
  SceneObject& truck = box("truck", {0, 0, 0}, {2, 1, 4});
  Rigidbody& rb = body(truck, false);
  SceneObject& z = box("zone", {10, 0, 0}, {1, 1, 1}, true);
  ContactLog& zoneLog = log(z);
  SceneObject& marker = ball("marker", {10, 0, 10}, 0.3f);
  body(marker, false, true);
  steps(2);
  // The zone is 10 m to the side of the truck and must keep that world position here, or it would
  // miss the marker at x = 10.
  scene().reparent(z, &truck, true);
  rb.velocity = {0, 0, 5};
  steps(100);  // 10 m along z carries the zone onto the marker
  EXPECT_EQ(z.getComponent<Collider>()->attachedRigidbody(), &rb);
  EXPECT_NEAR(z.transform().position().z, 10.0f, 0.1f);
  EXPECT_EQ(zoneLog.count("enter:marker"), 1);
}

}  // namespace
}  // namespace mf::test

namespace mf::test {
namespace {

TEST_F(PhysicsTest, BodyShapeFollowsItsCollidersAsTheyChange) {
  box("ground", {0, -0.5f, 0}, {20, 1, 20});
  SceneObject& cart = scene().createObject("cart");
  cart.transform().setPosition({0, 1, 0});
  SceneObject& hull = box("hull", {0, 1, 0}, {1, 1, 1}, false, &cart);
  SceneObject& mast = box("mast", {0, 1, 3}, {1, 1, 1}, false, &cart);
  body(cart);
  steps(100);
  EXPECT_NEAR(hull.transform().position().y, 0.5f, 0.05f);
  // A box of height 3 rests with its centre at 1.5, one of height 1 at 0.5. Both boxes grow
  // together so that the cart stays level.
  hull.getComponent<BoxCollider>()->setSize({1, 3, 1});  // now it stands on a taller hull
  mast.getComponent<BoxCollider>()->setSize({1, 3, 1});
  steps(100);
  EXPECT_NEAR(hull.transform().position().y, 1.5f, 0.05f);
  // The mast is still 3 m tall, so the cart can settle level at 0.5 only if a disabled collider
  // leaves the body's shape.
  mast.getComponent<BoxCollider>()->setEnabled(false);
  hull.getComponent<BoxCollider>()->setSize({1, 1, 1});
  steps(100);
  EXPECT_NEAR(hull.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace mf::test
