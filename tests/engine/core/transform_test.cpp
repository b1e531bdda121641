#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace mf {
namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerAnglesRoundTripInDegrees) {
  const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {0, 0, 45}, {10, 20, 30}, {80, 200, 300}, {350, 10, 5}};
  for (const Vec3& e : cases) {
    Vec3 back = Quat::fromEulerDegrees(e).eulerDegrees();
    EXPECT_LT(angleBetween(Quat::fromEulerDegrees(back), Quat::fromEulerDegrees(e)), 0.01f)
        << e.x << " " << e.y << " " << e.z;
  }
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
  expectNear(b.transform().position(), {3, 0, 0});
  a.transform().setLocalPosition({0, 0, 0});
  expectNear(b.transform().position(), {2, 0, 0});
  expectNear(b.transform().inverseTransformPoint(b.transform().position()), {0, 0, 0});
  expectNear(b.transform().forward(), Vec3::right());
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
  o.transform().setParent(&off.transform());
  EXPECT_FALSE(o.activeInHierarchy());
}

}  // namespace
}  // namespace mf
