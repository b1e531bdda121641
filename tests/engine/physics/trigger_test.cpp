/*
 * Counts the enter, stay, exit and collide calls that physics sends to both sides of a contact.
 * Most tests drive a scripted car or a truck into a trigger zone, where the step of each overlap
 * is known beforehand, and compare exact counts in the contact logs. Hooks on a log run inside the
 * callback, so tests use them to deactivate the zone, fail on an empty reference or freeze a body
 * in the middle of a step. The last two tests drop a ball to cover solid contacts and ignored
 * layers.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace mf::test {
namespace {

// A 2 m box zone at the origin and a kinematic car of 1 m boxes driven along x from -5.05 in
// steps of 0.1, one per physics step from the second step on (the mover starts in the first
// frame): it overlaps the zone at the 30 positions -1.45 ... 1.45.
class ZoneTest : public PhysicsTest {
protected:
  SceneObject& zone(bool trigger = true) {
    SceneObject& z = box("zone", {0, 0, 0}, {2, 2, 2}, trigger);
    zoneLog = &log(z);
    return z;
  }
  // The body goes on the parent and the colliders on its children, so carLog hears the contacts of
  // all parts while partLogs holds one log per part. In z the parts are 0.2 thick and 0.25 apart,
  // so they do not touch each other.
  SceneObject& car(int parts, bool partsAreTriggers = false) {
    SceneObject& c = scene().createObject("car");
    body(c, false, true);
    carLog = &log(c);
    for (int i = 0; i < parts; ++i) {
      SceneObject& part = box(numbered("part", i), {0, 0, 0.25f * static_cast<float>(i)}, {1, 1, 0.2f},
                              partsAreTriggers, &c);
      partLogs.push_back(&log(part));
    }
    // One step of 0.1 before the path's first point, -5.05. The children move along with the
    // parent.
    c.transform().setPosition({-5.15f, 0, 0});  // the parts were placed around the origin
    c.addComponent<Mover>().path = [](int k) { return Vec3{-5.05f + 0.1f * static_cast<float>(k), 0, 0}; };
    return c;
  }

  ContactLog* zoneLog = nullptr;
  ContactLog* carLog = nullptr;
  std::vector<ContactLog*> partLogs;
};

TEST_F(ZoneTest, ScriptedPathGivesOneEnterAStayPerStepAndOneExitPerColliderPair) {
  struct Case {
    const char* name;
    int parts;
    bool zoneIsTrigger;  // otherwise the car's parts are the triggers
  };
  for (Case c : {Case{"one collider", 1, true}, Case{"two colliders", 2, true}, Case{"trigger on the car", 2, false}}) {
    SCOPED_TRACE(c.name);
    reset();
    // car() only appends, so without this partLogs[i] would still point at a log from the case
    // before.
    partLogs.clear();
    zone(c.zoneIsTrigger);
    car(c.parts, !c.zoneIsTrigger);
    // Step n puts the car at k = n - 2, so step 101 gives k = 99 and x = -5.05 + 9.9 = 4.85.
    steps(101);  // the car ends at x = 4.85, well past the zone

    for (int i = 0; i < c.parts; ++i) {
      const std::string part = numbered("part", i);
      EXPECT_EQ(zoneLog->count("enter:" + part), 1) << part;
      // Of the 30 overlapping positions the first gives the enter and the other 29 a stay.
      EXPECT_EQ(zoneLog->count("stay:" + part), 29) << part;
      EXPECT_EQ(zoneLog->count("exit:" + part), 1) << part;
      // The part's own object and the object of its body hear it too, naming the zone.
      for (ContactLog* l : {partLogs[static_cast<std::size_t>(i)], carLog}) {
        // The body's object hears one call per part: with two parts carLog holds 2 enters, 58
        // stays and 2 exits, while a part's own log holds 1, 29 and 1.
        EXPECT_EQ(l->count("enter:zone"), l == carLog ? c.parts : 1);
        EXPECT_EQ(l->count("stay:zone"), 29 * (l == carLog ? c.parts : 1));
        EXPECT_EQ(l->count("exit:zone"), l == carLog ? c.parts : 1);
      }
    }
    // 1 enter, 29 stays and 1 exit make 31 per part. The total shows that the zone heard nothing
    // else.
    EXPECT_EQ(zoneLog->events.size(), static_cast<std::size_t>(31 * c.parts));
  }
}

TEST_F(ZoneTest, EndingAColliderInsideTheZoneSendsOneExitAndNothingAfter) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& part)> end;
  };
  const Case cases[] = {
      {"collider disabled", [](SceneObject& p) { p.getComponent<BoxCollider>()->setEnabled(false); }},
      {"object deactivated", [](SceneObject& p) { p.setActive(false); }},
      {"object destroyed", [](SceneObject& p) { p.scene().destroy(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    partLogs.clear();
    zone();
    SceneObject& carObject = car(2);
    steps(55);  // x = 0.25: both parts inside
    // The enter comes at k = 36 (x = -1.45), and the stays run from k = 37 to 53, which is 17.
    ASSERT_EQ(zoneLog->count("stay:part0"), 17);
    // Child 0 is part0, the first one car() built. From here only zoneLog and carLog are read,
    // because part0's own log may end with its object.
    c.end(carObject.transform().child(0).object());
    steps(1);
    EXPECT_EQ(zoneLog->count("exit:part0"), 1);
    EXPECT_EQ(zoneLog->count("stay:part0"), 17);
    EXPECT_EQ(zoneLog->count("stay:part1"), 18) << "the other part is untouched";
    EXPECT_EQ(carLog->count("exit:zone"), 1) << "the body's object hears the exit";
    // This takes the car to x = 6.35, out of the zone. Part0 must not send a second exit on the
    // way.
    steps(60);
    EXPECT_EQ(zoneLog->count("exit:part0"), 1);
    EXPECT_EQ(zoneLog->count("enter:part0"), 1);
  }
}

TEST_F(ZoneTest, DeactivatingTheZoneInsideAStayEndsItForEveryPartAtOnce) {
  SceneObject& z = zone();
  car(2);
  // Both parts are due a stay in the same step. The first one switches the zone off, so the second
  // must not be sent.
  zoneLog->hook = [&](const std::string& step, Collider&) {
    if (step == "stay") z.setActive(false);
  };
  // Deactivation disables the zone's own log, so the car's side tells what happened.
  steps(60);
  EXPECT_EQ(zoneLog->count("stay:part0") + zoneLog->count("stay:part1"), 1);
  EXPECT_EQ(carLog->count("enter:zone"), 2);
  EXPECT_EQ(carLog->count("stay:zone"), 0) << "the zone heard the stay first and ended it";
  EXPECT_EQ(carLog->count("exit:zone"), 2);
}

TEST_F(ZoneTest, MissingReferenceInOneReceiverLeavesTheOthersTheirCall) {
  SceneObject& z = zone();
  // A second log on the same object shows that a failure in one receiver does not cost its
  // neighbour the call.
  ContactLog& second = log(z);
  zoneLog->hook = [](const std::string& step, Collider&) {
    Ref<SceneObject> empty;
    if (step == "enter") empty->setActive(false);
  };
  car(1);
  log::Capture capture;
  // Ends at x = -1.25 with the car still inside. The stays leave the empty reference alone, so the
  // enter accounts for the single log line.
  steps(40);
  EXPECT_EQ(zoneLog->count("enter:part0"), 1);
  EXPECT_EQ(second.count("enter:part0"), 1);
  EXPECT_EQ(carLog->count("enter:zone"), 1);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_NE(capture.lines()[0].find("onTriggerEnter"), std::string::npos) << capture.lines()[0];
}

TEST_F(ZoneTest, KinematicFlagSetInAStayFreezesTheBodyAndTheStaysGoOn) {
  zone();
  SceneObject& truck = box("truck", {-3, 0, 0}, {1, 1, 1});
  ContactLog& truckLog = log(truck);
  Rigidbody& rb = body(truck, false);
  rb.velocity = {5, 0, 0};
  Vec3 frozenAt;
  zoneLog->hook = [&](const std::string& step, Collider& other) {
    // Returning once the body is kinematic keeps frozenAt at the position of the first stay.
    if (step != "stay" || other.attachedRigidbody()->isKinematic) return;
    other.attachedRigidbody()->isKinematic = true;
    frozenAt = other.transform().position();
  };
  steps(40);
  ASSERT_EQ(zoneLog->count("stay:truck") > 0, true);
  EXPECT_EQ(truck.transform().position(), frozenAt);
  // Zone and truck reach 1 m and 0.5 m from their centres along x, so they overlap only while x is
  // below 1.5.
  EXPECT_LT(frozenAt.x, 1.5f) << "frozen inside the zone";
  const int stays = zoneLog->count("stay:truck");
  steps(10);
  EXPECT_EQ(truck.transform().position(), frozenAt);
  // A frozen body must still get one stay for each step, here 10 more for 10 steps.
  EXPECT_EQ(zoneLog->count("stay:truck"), stays + 10);
  EXPECT_EQ(truckLog.count("exit:zone"), 0);
}

TEST_F(PhysicsTest, CollisionEnterComesOnceForANewContactOnBothSides) {
  SceneObject& ground = box("ground", {0, -0.5f, 0}, {20, 1, 20});
  ContactLog& groundLog = log(ground);
  SceneObject& b = ball("ball", {0, 2, 0}, 0.5f);
  ContactLog& ballLog = log(b);
  body(b);
  steps(150);  // falls, lands and comes to rest
  // The ball rests on the ground for many steps, and a lasting contact must not count as a new
  // one.
  ASSERT_EQ(ballLog.count("collide:ground"), 1);
  EXPECT_EQ(groundLog.count("collide:ball"), 1);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
  const Collision& hit = ballLog.collisions[0];
  EXPECT_EQ(hit.object.get(), &ground);
  EXPECT_TRUE(hit.rigidbody.isEmpty()) << "the ground is static";
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_GT(hit.contacts[0].normal.y, 0.9f) << "the normal points from the ground to the ball";
  EXPECT_GT(hit.relativeVelocity.y, 1.0f) << "the ground rises towards the falling ball";
  // The same contact seen from the ground has the opposite normal: each side gets it pointing
  // towards itself.
  EXPECT_LT(groundLog.collisions[0].contacts[0].normal.y, -0.9f);
  EXPECT_EQ(ballLog.count("enter:ground") + ballLog.count("stay:ground"), 0) << "solid contacts are not triggers";
}

TEST_F(PhysicsTest, LayersSetToIgnoreEachOtherNeitherCollideNorTrigger) {
  SceneObject& ground = box("ground", {0, -0.5f, 0}, {20, 1, 20});
  SceneObject& zoneObject = box("zone", {0, 1, 0}, {4, 1, 4}, true);
  ContactLog& zoneLog = log(zoneObject);
  SceneObject& b = ball("ball", {0, 3, 0}, 0.5f);
  // The layers change after the objects were built, so physics must take up the new layer of
  // shapes it may already hold.
  b.setLayer(8);
  body(b);
  ground.setLayer(9);
  zoneObject.setLayer(9);
  physics().ignoreLayerCollision(8, 9);
  // Set as (8, 9) and asked as (9, 8): the order of the pair must not matter.
  EXPECT_FALSE(physics().layersCollide(9, 8));
  steps(100);
  // The ground's underside is at y = -1, so below -2 a ball of radius 0.5 is wholly past it, and
  // past the zone above.
  EXPECT_LT(b.transform().position().y, -2.0f) << "fell through the ground";
  EXPECT_TRUE(zoneLog.events.empty());
}

}  // namespace
}  // namespace mf::test
