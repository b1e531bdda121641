// The scripted objectives on the real gameplay scene: the charge and its level table, the cage,
// the remote goal and the double end-point request, the failure zone, the ramp effects and the
// guidance arrow, each set off through a trigger volume as a body walks in.
#include "objective_fixture.h"
#include "objectives/RampEffectsManager.h"
#include "objectives/arrow.h"
#include "objectives/blast.h"
#include "objectives/cage.h"
#include "objectives/failcall.h"
#include "objectives/remote.h"

namespace objectives_test {
namespace {

using mf::SceneObject;
using Ref = mf::Ref<SceneObject>;

// A charge round the active body, with its own explosions, button and the three targets 10 m ahead.
struct Charge {
  blast* b = nullptr;
  SceneObject* explosion[3] = {};
  SceneObject* target[3] = {};  // robots, jet, horse
};

class BlastScene : public ObjectiveScene {
protected:
  Charge charge() {
    Charge c;
    const char* names[] = {"Robots", "Jet", "Horse"};
    for (int k = 0; k < 3; ++k) {
      c.explosion[k] = &prop(("Explosion" + std::to_string(k + 1)).c_str());
      c.target[k] = &prop(names[k], true, bodyAt() + mf::Vec3{3.0f * k - 3, 4, 10});
      c.target[k]->addComponent<mf::BoxCollider>().setSize({1, 1, 1});
    }
    c.b = &aroundBody<blast>("Charge", "blast");
    c.b->explosive1 = Ref(*c.explosion[0]);
    c.b->explosive2 = Ref(*c.explosion[1]);
    c.b->explosive3 = Ref(*c.explosion[2]);
    c.b->robots = Ref(*c.target[0]);
    c.b->jet = Ref(*c.target[1]);
    c.b->horse = Ref(*c.target[2]);
    c.b->btn_1 = Ref(prop("BlastButton"));
    return c;
  }
};

TEST_F(BlastScene, EachLevelLaunchesItsTargetWithItsExplosionAndEndsOnce) {
  struct Row {
    int level;
    int target;       // index into robots, jet, horse; -1 for none
    float endAfter;   // s from the press to the end step
    const char* line; // the extra log line, or ""
  };
  const Row rows[] = {{26, 1, 2.0f, ""}, {28, 2, 1.0f, "level 6 is selected to destroy Jet"}, {9, 0, 2.0f, ""},
                      {5, -1, 0, ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    logs.clear();
    play(row.level);
    manager().coinscount(300);
    const int cashBefore = cash();
    Charge c = charge();
    run(0.1f);
    EXPECT_TRUE(logged("We get the tag blast"));
    EXPECT_TRUE(c.b->btn_1->activeSelf());
    for (int k = 0; k < manager().players.length(); ++k) {
      EXPECT_FALSE(manager().controls[k]->activeSelf()) << k;
      EXPECT_TRUE(kinematic(*manager().players[k])) << k;
    }

    c.b->btnFunction();  // what the button's click calls
    EXPECT_TRUE(logged("Blast"));
    EXPECT_EQ(logged("level 6 is selected to destroy Jet"), row.line[0] != 0);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(c.explosion[k]->activeSelf(), k == row.target) << "explosion " << k;
      auto* rb = c.target[k]->getComponent<mf::Rigidbody>();
      EXPECT_EQ(rb != nullptr, k == row.target) << "target " << k;
      if (rb) EXPECT_TRUE(rb->useGravity && !rb->isKinematic);
    }
    if (row.target < 0) {
      run(14);
      EXPECT_TRUE(exists("/Charge"));
      EXPECT_FALSE(active("/Canvas/SuccessPanel"));
      continue;
    }
    const mf::Vec3 from = c.target[row.target]->transform().position();
    run(row.endAfter - 0.1f);
    const mf::Vec3 to = c.target[row.target]->transform().position();
    EXPECT_GT(to.z - from.z, 2.0f) << "thrown along the charge's forward";
    EXPECT_TRUE(exists("/Charge"));
    run(0.14f);
    EXPECT_FALSE(exists("/Charge"));
    // The end point, asked for by the end step and again as the charge goes: one success.
    run(2.4f);
    EXPECT_TRUE(active("/Canvas/HUD/Controls"));
    run(0.14f);
    EXPECT_FALSE(active("/Canvas/HUD/Controls"));
    run(9);
    EXPECT_TRUE(active("/Canvas/SuccessPanel"));
    EXPECT_EQ(count(events(), "LevelCompleted_" + std::to_string(row.level)), 1);
    EXPECT_EQ(cash(), cashBefore + 1000 + 300);
  }
}

TEST_F(BlastScene, ASpentChargeNeitherPlantsAgainNorGoesOffTwice) {
  play(26);
  Charge c = charge();
  run(0.1f);
  c.b->btn_1->setActive(false);  // what the button's own click does
  c.b->btnFunction();
  // Something else drops into the volume while the charge waits for its end step, and the button
  // is pressed again.
  taggedBody("Debris", "Untagged", bodyAt() + mf::Vec3{0, 1, 0});
  run(0.3f);
  EXPECT_FALSE(c.b->btn_1->activeSelf()) << "the button came back for a spent charge";
  c.b->btnFunction();
  EXPECT_EQ(count(logs.lines(), "Blast"), 1);
  EXPECT_EQ(count(logs.lines(), "We get the tag blast"), 1);
}

TEST_F(ObjectiveScene, ACageReachedAtZeroHidesTheBodiesAtTwoAndSucceedsAtThree) {
  play(4);
  SceneObject& bars = prop("Bars", true);
  cage& c = aroundBody<cage>("Cage", "cage");
  c.c = Ref(bars);
  world.frame(kFrame);  // the step that finds the body inside
  EXPECT_FALSE(bars.activeSelf());
  run(1.96f);
  EXPECT_TRUE(body().activeSelf());
  run(0.06f);
  for (int k = 0; k < manager().players.length(); ++k) {
    EXPECT_FALSE(manager().players[k]->activeSelf()) << k;
    EXPECT_FALSE(manager().controls[k]->activeSelf()) << k;
  }
  run(0.86f);
  EXPECT_TRUE(active("/Canvas/HUD/Controls"));
  EXPECT_TRUE(exists("/Cage"));
  run(0.2f);
  EXPECT_FALSE(active("/Canvas/HUD/Controls"));  // the success sequence has begun at 3 s
  EXPECT_FALSE(exists("/Cage"));
  run(8.6f);
  EXPECT_TRUE(active("/Canvas/SuccessPanel"));
}

TEST_F(ObjectiveScene, ARemoteReachedAtZeroAsksForTheEndAtZeroAndAtOneAndPaysOnce) {
  play(5);
  manager().coinscount(200);
  const int cashBefore = cash();
  aroundBody<remote>("Relay", "Remote");
  world.frame(kFrame);
  EXPECT_TRUE(logged("Destroy_Money"));
  for (int k = 0; k < manager().players.length(); ++k) {
    EXPECT_TRUE(kinematic(*manager().players[k])) << k;
    EXPECT_FALSE(manager().controls[k]->activeSelf()) << k;
  }
  EXPECT_TRUE(manager().isInvoking(&levelmanager_KT::callForSuccess));
  run(0.96f);
  EXPECT_TRUE(exists("/Relay"));
  run(0.06f);
  EXPECT_FALSE(exists("/Relay"));
  EXPECT_TRUE(logged("We need to destroy object"));
  // The success sequence at 2.5 s, and again at 3.5 s for the second request.
  run(1.44f);
  EXPECT_TRUE(active("/Canvas/HUD/Controls"));
  run(0.06f);
  EXPECT_FALSE(active("/Canvas/HUD/Controls"));
  EXPECT_TRUE(manager().isInvoking(&levelmanager_KT::callForSuccess));
  run(0.9f);
  EXPECT_TRUE(manager().isInvoking(&levelmanager_KT::callForSuccess));
  run(0.2f);
  EXPECT_FALSE(manager().isInvoking(&levelmanager_KT::callForSuccess));
  run(9);
  EXPECT_TRUE(active("/Canvas/SuccessPanel"));
  EXPECT_EQ(count(events(), "LevelCompleted_5"), 1);
  EXPECT_EQ(cash(), cashBefore + 1000 + 200);
}

TEST_F(ObjectiveScene, OnlyThePlayersBodiesFailInAFailureZone) {
  const struct {
    const char* tag;
    bool fails;
  } rows[] = {{"Player", true}, {"player", true}, {"Enemy", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.tag);
    logs.clear();
    play(2);
    const mf::Vec3 away = bodyAt() + mf::Vec3{30, 2, 0};
    volume("Pit", "Untagged", away).addComponent<failcall>();
    taggedBody("Faller", row.tag, away);
    run(0.1f);
    EXPECT_EQ(active("/Canvas/FailPanel"), row.fails);
    EXPECT_EQ(logged("Faller"), row.fails);
    EXPECT_TRUE(active("/Pit")) << "the zone stays armed";
  }
}

TEST_F(ObjectiveScene, RampHitsShowTheCarsEffectsInTurnAndWrapAround) {
  play(7);
  auto& effects = *at("/Player/Car").getComponent<RampEffectsManager>();
  ASSERT_EQ(effects.power_particles.length(), 3);
  auto& ramp = prop("Ramp", true).addComponent<mf::BoxCollider>();
  ramp.object().setTag("ramp");
  auto& road = prop("Road", true).addComponent<mf::BoxCollider>();
  const int expected[] = {0, 1, 2, 0};
  for (int shown : expected) {
    effects.onTriggerEnter(road);  // not a ramp: nothing changes
    effects.onTriggerEnter(ramp);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(effects.power_particles[k]->activeSelf(), k == shown) << shown << " " << k;
  }
}

TEST_F(ObjectiveScene, TheFollowUpObjectiveTurnsTheGuidanceArrowToItself) {
  play(5);
  EXPECT_FALSE(active("/Minimap/Guide"));
  manager().remaintargets = 0;
  manager().coinscount(100);
  run(1.1f);
  ASSERT_TRUE(active("/Canvas/MissionUpdate"));
  manager().oKstatement();  // the panel's OK
  run(4);                   // the cut-scene, and the body back
  ASSERT_TRUE(active("/Minimap/Guide"));
  SceneObject& guide = at("/Minimap/Guide");
  SceneObject& goal = at("/Objectives/Remote05");
  EXPECT_EQ(guide.getComponent<arrow>()->arrowTarget.get(), &goal);
  const mf::Vec3 to = (goal.transform().position() - guide.transform().position()).normalized();
  EXPECT_GT(mf::dot(guide.transform().forward(), to), 0.999f);
  EXPECT_LT(std::abs(guide.transform().position().y - bodyAt().y - 3.5f), 0.6f) << "over the body";
}

}  // namespace
}  // namespace objectives_test
