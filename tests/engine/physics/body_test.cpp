/*
 * Runs a real headless world in whole fixed steps and compares velocities, positions, sleep states
 * and logged events with values worked out by hand. The tests build objects through the
 * PhysicsTest helpers, act on them, and step the world before they read a result, since forces and
 * setting changes are applied by a step. Tests that loop over cases call reset() first in each
 * one, which drops the old world and every reference taken from it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace mf::test {
namespace {

TEST_F(PhysicsTest, EachForceModeChangesTheVelocityAsExpectedOverOneStep) {
  struct Case {
    ForceMode mode;
    float expected;  // x velocity after one step, for (4, 0, 0) on a 2 kg body
  };
  const float dt = kFixedStep;
  // Mass divides only for Force and Impulse, and time multiplies only for Force and Acceleration.
  // At 0.02 s a step the four results are 0.04, 0.08, 2 and 4.
  const Case cases[] = {
      {ForceMode::Force, 4.0f / 2.0f * dt},
      {ForceMode::Acceleration, 4.0f * dt},
      {ForceMode::Impulse, 4.0f / 2.0f},
      {ForceMode::VelocityChange, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    reset();
    Rigidbody& rb = body(ball("b", {0, 10, 0}, 0.5f), false);
    rb.mass = 2;
    rb.angularDrag = 0;
    steps(1);  // the body joins the world
    rb.addForce({4, 0, 0}, c.mode);
    steps(1);
    EXPECT_NEAR(rb.velocity.x, c.expected, 1e-5f);
    EXPECT_EQ(rb.velocity.y, 0.0f);
    steps(1);
    EXPECT_NEAR(rb.velocity.x, c.expected, 1e-5f) << "a force lasts one step";
  }
}

TEST_F(PhysicsTest, TorqueInEachModeSpinsTheBodyAboutItsAxis) {
  // A 1 kg ball of radius 0.5 has a moment of inertia of 0.1.
  const float dt = kFixedStep;
  // The inertia is 2/5 * m * r^2 = 0.4 * 1 * 0.25 = 0.1, so a torque of 3 gives 30 rad/s as an
  // impulse and 0.6 rad/s as a force over 0.02 s. The mass is never set here, so these figures
  // rely on a default of 1 kg.
  const std::pair<ForceMode, float> cases[] = {
      {ForceMode::Force, 3.0f / 0.1f * dt},
      {ForceMode::Acceleration, 3.0f * dt},
      {ForceMode::Impulse, 3.0f / 0.1f},
      {ForceMode::VelocityChange, 3.0f},
  };
  for (auto [mode, expected] : cases) {
    SCOPED_TRACE(static_cast<int>(mode));
    reset();
    Rigidbody& rb = body(ball("b", {0, 10, 0}, 0.5f), false);
    // Angular drag would damp the spin within the very step that is measured.
    rb.angularDrag = 0;
    steps(1);
    rb.addTorque({0, 3, 0}, mode);
    steps(1);
    EXPECT_NEAR(rb.angularVelocity.y, expected, 1e-3f);
    EXPECT_EQ(rb.angularVelocity.x, 0.0f);
  }
}

TEST_F(PhysicsTest, ExplosionForceFallsOffWithDistanceAndIsZeroBeyondTheRadius) {
  // Strength 150 and radius 30, as the breakable box uses; unit masses, no gravity.
  const float distances[] = {0.0f, 7.5f, 15.0f, 29.0f, 30.0f, 45.0f};
  std::vector<Rigidbody*> bodies;
  // The name uses ten times the distance, so 7.5 becomes "b75" and stays a whole number. The
  // closest balls, at 29 and 30, have centres 1 apart and radii of 0.25, so they do not touch and
  // disturb the speeds.
  for (float d : distances) bodies.push_back(&body(ball(numbered("b", static_cast<int>(d * 10)), {d, 0, 0}, 0.25f), false));
  steps(1);
  for (Rigidbody* b : bodies) b->addExplosionForce(150, {0, 0, 0}, 30, 0, ForceMode::Impulse);
  steps(1);
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const float d = distances[i];
    // The falloff is linear in the distance to the ball's centre: 7.5 gives 150 * 0.75 = 112.5, 15
    // gives 75 and 29 gives 5. With a mass of 1 the impulse equals the speed.
    const float expected = d >= 30 ? 0.0f : 150.0f * (1 - d / 30);
    SCOPED_TRACE(d);
    EXPECT_NEAR(bodies[i]->velocity.length(), expected, 1e-3f);
    if (d > 0 && d < 30) {
      EXPECT_GT(bodies[i]->velocity.x, 0.0f) << "pushed away from the centre";
    }
  }
  EXPECT_GT(bodies[0]->velocity.y, 0.0f) << "at the centre itself the push is upwards";
}

TEST_F(PhysicsTest, UpwardModifierLiftsTheBody) {
  Rigidbody& rb = body(ball("b", {5, 0, 0}, 0.25f), false);
  steps(1);
  // The modifier of 5 lowers the apparent centre to (0, -5, 0), so the push runs along (5, 5, 0).
  // Comparing x with y checks that direction without depending on the falloff.
  rb.addExplosionForce(100, {0, 0, 0}, 20, 5, ForceMode::VelocityChange);
  steps(1);
  EXPECT_GT(rb.velocity.y, 0.0f);
  EXPECT_NEAR(rb.velocity.x, rb.velocity.y, 1e-3f) << "seen from 5 m below the centre, 45 degrees up";
}

TEST_F(PhysicsTest, DynamicBodyFallsWritesItsTransformAndRestsOnTheGround) {
  box("ground", {0, -0.5f, 0}, {20, 1, 20});
  SceneObject& crate = box("crate", {0, 3, 0}, {1, 1, 1});
  Rigidbody& rb = body(crate);
  steps(1);
  EXPECT_LT(crate.transform().position().y, 3.0f);
  EXPECT_LT(rb.velocity.y, 0.0f);
  steps(200);
  // The ground's top is at -0.5 + 0.5 = 0, so a crate 1 m high rests with its centre at 0.5.
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
  EXPECT_TRUE(rb.isSleeping()) << "a resting body falls asleep";
  rb.addForce({0, 5, 0}, ForceMode::VelocityChange);
  steps(1);
  EXPECT_FALSE(rb.isSleeping());
  // The bound sits below the 5 m/s given because gravity takes a little off during the same step.
  EXPECT_GT(rb.velocity.y, 4.0f);
}

TEST_F(PhysicsTest, SleepingBodyHoldsStillUntilWokenUp) {
  SceneObject& o = box("crate", {0, 10, 0}, {1, 1, 1});
  Rigidbody& rb = body(o);
  steps(5);
  rb.sleep();
  steps(1);
  // Read one step after sleep(), so the exact comparison below covers only steps in which the body
  // was already asleep.
  const Vec3 held = o.transform().position();
  steps(5);
  EXPECT_TRUE(rb.isSleeping());
  EXPECT_EQ(o.transform().position(), held);
  rb.wakeUp();
  steps(5);
  EXPECT_FALSE(rb.isSleeping());
  EXPECT_LT(o.transform().position().y, held.y);
}

TEST_F(PhysicsTest, GravityAndKinematicFlagsMayChangeAtAnyTime) {
  SceneObject& o = box("crate", {0, 10, 0}, {1, 1, 1});
  Rigidbody& rb = body(o, false);
  steps(10);
  EXPECT_EQ(o.transform().position().y, 10.0f) << "no gravity";
  rb.useGravity = true;
  steps(10);
  EXPECT_LT(o.transform().position().y, 10.0f);
  rb.isKinematic = true;
  const Vec3 held = o.transform().position();
  steps(10);
  EXPECT_EQ(o.transform().position(), held);
  // Turning kinematic drops the speed gathered while falling, so the body starts from rest when it
  // becomes dynamic again.
  EXPECT_EQ(rb.velocity, Vec3::zero());
  rb.isKinematic = false;
  steps(10);
  EXPECT_LT(o.transform().position().y, held.y) << "dynamic again, it falls from where it was held";
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
  box("ground", {0, -0.5f, 0}, {40, 1, 40});
  SceneObject& pusher = box("pusher", {-3, 1, 0}, {1, 2, 4});
  body(pusher, false, true);
  SceneObject& crate = box("crate", {0, 0.5f, 0}, {1, 1, 1});
  body(crate);
  // The pusher gains 0.05 m a step. Its front face starts at -2.5 and meets the crate's near face
  // at -0.5 after 40 steps; at the end the face is at 2.45, so the crate's centre should be near
  // 2.95, well past the bound of 1.
  for (int i = 0; i < 100; ++i) {
    pusher.transform().setPosition({-3 + 0.05f * static_cast<float>(i), 1, 0});
    steps(1);
  }
  EXPECT_GT(crate.transform().position().x, 1.0f) << "pushed ahead of the pusher";
  EXPECT_EQ(pusher.transform().position().x, -3 + 0.05f * 99) << "the pusher goes only where it is put";
}

TEST_F(PhysicsTest, BodyAddedAtRunTimeTakesOverTheStaticColliderBelowIt) {
  // The blast charge adds a body to its target and launches it.
  SceneObject& jet = scene().createObject("jet");
  jet.transform().setPosition({0, 1, 0});
  box("wing", {0, 1, 0}, {4, 0.2f, 1}, false, &jet);
  // These steps let the wing enter the world as a static collider before the body exists, which is
  // the state the body has to take over.
  steps(2);
  EXPECT_EQ(jet.transform().childCount(), 1);
  Rigidbody& rb = jet.addComponent<Rigidbody>();
  // The body has not been through a step yet, so the force has to be kept until it joins the
  // world.
  rb.addForce({0, 1000, 0});
  steps(1);
  EXPECT_GT(rb.velocity.y, 0.0f);
  EXPECT_GT(jet.transform().position().y, 1.0f);
  EXPECT_EQ(jet.transform().child(0).object().getComponent<Collider>()->attachedRigidbody(), &rb);
}

TEST_F(PhysicsTest, InstantiatedBodiesSimulateOnTheirOwn) {
  SceneObject& original = box("crate", {0, 5, 0}, {1, 1, 1});
  Rigidbody& first = body(original, false);
  first.velocity = {1, 0, 0};
  steps(5);
  SceneObject& copy = scene().instantiate(original, {0, 20, 0}, Quat::identity());
  Rigidbody& second = *copy.getComponent<Rigidbody>();
  // The copy gets the opposite velocity, so state shared by the two bodies would give one of them
  // the wrong sign of x below.
  second.velocity = {-1, 0, 0};
  steps(5);
  EXPECT_GT(original.transform().position().x, 0.0f);
  EXPECT_LT(copy.transform().position().x, 0.0f);
  // An exact match, which holds only if the copy also took over the original's switched-off
  // gravity.
  EXPECT_EQ(copy.transform().position().y, 20.0f);
}

TEST_F(PhysicsTest, DragSlowsABodyByItsRatePerSecond) {
  Rigidbody& rb = body(ball("b", {0, 0, 0}, 0.5f), false);
  rb.drag = 5;
  rb.velocity = {10, 0, 0};
  steps(1);
  // The damping divides by 1 + drag * dt: 10 / 1.1 is about 9.091. Multiplying by 1 - drag * dt
  // would give 9.0, which the tolerance rejects.
  EXPECT_NEAR(rb.velocity.x, 10.0f / (1 + 5 * kFixedStep), 1e-3f);
}

TEST_F(PhysicsTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
  struct Case {
    CollisionDetectionMode mode;
    bool stopped;
  };
  for (Case c : {Case{CollisionDetectionMode::Discrete, false}, Case{CollisionDetectionMode::ContinuousSpeculative, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    reset();
    box("wall", {0, 0, 0}, {0.1f, 10, 10});
    Rigidbody& rb = body(ball("bullet", {-5, 0, 0}, 0.1f), false);
    rb.collisionDetectionMode = c.mode;
    rb.velocity = {300, 0, 0};  // 6 m per step
    steps(5);
    // A discrete body is tested only where each step leaves it: it goes from -5 to 1, past a wall
    // 0.1 thick, and ends near x = 25. A stopped one stays on the negative side.
    EXPECT_EQ(rb.object().transform().position().x < 0, c.stopped);
  }
}

TEST_F(PhysicsTest, SameInputsGiveTheSameResults) {
  auto run = [&] {
    reset();
    box("ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& z = box("zone", {0, 1, 0}, {3, 2, 3}, true);
    ContactLog& zoneLog = log(z);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
      // Neighbours start 1.1 apart in height and are 1 high, so nothing overlaps at the start and
      // the contacts come from the fall.
      SceneObject& o = i % 2 ? box(numbered("c", i), {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.2f}, {1, 1, 1})
                             : ball(numbered("c", i), {0.1f, 1.0f + 1.1f * static_cast<float>(i), -0.2f * static_cast<float>(i % 4)}, 0.5f);
      log(o);
      bodies.push_back(&body(o));
    }
    steps(150);
    std::vector<float> out;
    for (Rigidbody* b : bodies) {
      Vec3 p = b->object().transform().position();
      Quat q = b->object().transform().rotation();
      out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    // The pair holds a copy of the events, because the next run's reset() destroys the world that
    // zoneLog belongs to.
    return std::make_pair(out, zoneLog.events);
  };
  auto first = run();
  auto second = run();
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
  // Two empty journals would also compare equal, so this makes sure the zone did see something.
  EXPECT_FALSE(first.second.empty());
}

TEST_F(PhysicsTest, ColliderSettingsChangedAtRunTimeTakeEffectAtTheNextStep) {
  SceneObject& z = box("zone", {0, 0, 0}, {1, 1, 1}, true);
  ContactLog& zoneLog = log(z);
  SceneObject& visitor = ball("visitor", {3, 0, 0}, 0.5f);
  body(visitor, false, true);
  steps(2);
  EXPECT_TRUE(zoneLog.events.empty());
  // The visitor spans x from 2.5 to 3.5. The zone grows from 0.5 to 4 on that side and reaches it;
  // centred at -5 it then spans -9 to -1 and lets go.
  z.getComponent<BoxCollider>()->setSize({8, 1, 1});  // grows to reach the visitor
  steps(1);
  EXPECT_EQ(zoneLog.count("enter:visitor"), 1);
  z.getComponent<BoxCollider>()->setCenter({-5, 0, 0});  // and moves away from it
  steps(1);
  EXPECT_EQ(zoneLog.count("exit:visitor"), 1);
}

TEST_F(PhysicsTest, TriangleMeshHoldsBodiesAndBadMeshDataIsReported) {
  SceneObject& floor = scene().createObject("floor");
  // Both triangles are wound so that their normals point to +y, the side the ball lands on.
  floor.addComponent<MeshCollider>().setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                            {0, 2, 1, 0, 3, 2});
  SceneObject& b = ball("ball", {0, 2, 0}, 0.5f);
  body(b);
  steps(150);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);

  log::Capture capture;
  SceneObject& broken = scene().createObject("broken");
  broken.addComponent<MeshCollider>().setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
  steps(1);
  // An ASSERT, because the next line reads the first entry and must not run on an empty list.
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0], "MeshCollider on /broken: triangle index 7 at position 2 is outside the 3 vertices");
}

}  // namespace
}  // namespace mf::test
