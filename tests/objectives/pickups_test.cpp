// The two collectors on the real gameplay scene: what a coin pays through each, the health rule at
// the edge of the bar, the feedback icons and their timing, a pickup touched twice in one step,
// and the breakable crate.
#include "combat/DamageManager.h"
#include "engine/ui/slider.h"
#include "objective_fixture.h"
#include "objectives/BreakBoxScript.h"
#include "objectives/newpick.h"
#include "objectives/pickups.h"

namespace objectives_test {
namespace {

using mf::SceneObject;

// Starts a mission whose active body carries `newpick`, and can add a second body with `pickups`,
// so both collectors run in one scene. Pickups are trigger volumes of side 1 placed on a
// collector, and touching them takes a frame.
class PickupScene : public ObjectiveScene {
protected:
  void SetUp() override { play(2); }
  mf::ui::Slider& bar() { return *at("/Canvas/HUD/HealthBar").getComponent<mf::ui::Slider>(); }
  // A pickup tagged `tag` where the robot stands: touched at the next step.
  SceneObject& pickupAtBody(const char* name, const char* tag) { return volume(name, tag, bodyAt(), 1.0f); }
  // A second body carrying the other collector, with two colliders that both reach what it touches.
  SceneObject& pickupsBody() {
    // The second collector borrows the icons and the health bar from the active body's `newpick`,
    // so that body must carry one. Feedback from either collector then shows on the same objects.
    newpick& n = *body().getComponent<newpick>();
    // Forty units away, neither collector reaches a pickup placed on the other.
    SceneObject& o = taggedBody("Collector", "Player", bodyAt() + mf::Vec3{0, 0, 40});
    o.getComponent<mf::Rigidbody>()->isKinematic = true;
    // Together with the sphere of radius 0.5 from `taggedBody`, this box gives the body two
    // colliders inside a pickup at its centre.
    o.addComponent<mf::BoxCollider>().setSize({0.8f, 0.8f, 0.8f});
    auto& p = o.addComponent<pickups>();
    p.coinimg = n.coinimg;
    p.healthimg = n.healthimg;
    p.healthbar = n.healthbar;
    return o;
  }
};

TEST_F(PickupScene, ACoinPaysTheMissionThroughNewpickAndCashThroughPickupsOnce) {
  // Amounts are compared with the starting balance, so the test does not depend on what the
  // preferences already hold.
  const int cashBefore = cash();
  SceneObject& first = pickupAtBody("Coin1", "coin");
  world.frame(kFrame);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_EQ(manager().coinsearned, 100);
  EXPECT_EQ(cash(), cashBefore) << "mission coins reach Cash only with a win";
  EXPECT_TRUE(active("/Canvas/HUD/CoinIcon"));
  EXPECT_TRUE(active("/Player/Robot/CoinBurst"));

  SceneObject& collector = pickupsBody();
  SceneObject& second = volume("Coin2", "coin", collector.transform().position(), 1.0f);
  world.frame(kFrame);
  EXPECT_FALSE(second.activeSelf());
  EXPECT_EQ(cash(), cashBefore + 100) << "two colliders touched it: it pays once";
  EXPECT_EQ(manager().coinsearned, 100);

  // Failing adds none of the 100 mission coins to Cash, and it does not take back the 100 that
  // `pickups` paid on touch.
  outcome().Failed();
  EXPECT_EQ(cash(), cashBefore + 100) << "kept whatever the outcome";
}

TEST_F(PickupScene, AHealthPackHealsOnlyWhileTheBarShows2700OrLess) {
  const struct {
    float bar;
    float barAfter;
    // At 2700 the pack gives its full 300 and the bar reads 3000. At 2701 it gives nothing, not
    // even the 299 that would reach 3000.
    int healed;
  } rows[] = {{2700, 3000, 300}, {2701, 2701, 0}, {2400, 2700, 300}, {2700, 3000, 300}};
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.bar);
    bar().setValue(row.bar);
    // The bar and the hit points are separate values that the pack must change together, so both
    // are set to the row's start.
    DamageManager::playerHP = static_cast<int>(row.bar);
    SceneObject& pack = pickupAtBody(("Pack" + std::to_string(++n)).c_str(), "health");
    world.frame(kFrame);
    EXPECT_FALSE(pack.activeSelf()) << "used up either way";
    EXPECT_TRUE(active("/Canvas/HUD/HealthIcon"));
    EXPECT_EQ(bar().value(), row.barAfter);
    EXPECT_EQ(DamageManager::playerHP, static_cast<int>(row.bar) + row.healed);
  }
}

TEST_F(PickupScene, OtherBodiesAreIgnoredAndStayInPlay) {
  // The volume overlaps the robot just as a coin would, so only its tag can keep it from being
  // collected.
  SceneObject& enemy = pickupAtBody("Scout", "Enemy");
  run(0.1f);
  EXPECT_TRUE(enemy.activeSelf());
  EXPECT_EQ(manager().coinsearned, 0);
  EXPECT_FALSE(active("/Canvas/HUD/CoinIcon"));
  EXPECT_FALSE(active("/Canvas/HUD/HealthIcon"));
}

TEST_F(PickupScene, EachCollectionHidesTheIconsThreeSecondsLaterEvenIfOthersCameBetween) {
  pickupAtBody("Coin", "coin");
  world.frame(kFrame);
  // The coin is taken at about 0 s and the pack at about 2 s. Both icons still show at 2.9 s and
  // are gone at 3 s, only one second after the pack.
  run(2.0f);
  pickupAtBody("Pack", "health");
  world.frame(kFrame);
  EXPECT_TRUE(active("/Canvas/HUD/CoinIcon"));
  EXPECT_TRUE(active("/Canvas/HUD/HealthIcon"));
  run(0.9f);
  EXPECT_TRUE(active("/Canvas/HUD/CoinIcon"));
  run(0.1f);
  EXPECT_FALSE(active("/Canvas/HUD/CoinIcon"));
  EXPECT_FALSE(active("/Canvas/HUD/HealthIcon")) << "the coin's waitoff hides both";
  EXPECT_FALSE(active("/Player/Robot/CoinBurst"));
  // An enemy's reward shows the burst through the same collector.
  body().sendMessage("coinseffect");
  EXPECT_TRUE(active("/Player/Robot/CoinBurst"));
  // Slightly more than three seconds, so the delayed switch-off is past despite frame rounding.
  run(3.04f);
  EXPECT_FALSE(active("/Player/Robot/CoinBurst"));
}

TEST_F(PickupScene, ACoinWithTheTargetsDoneOpensTheMissionUpdate) {
  manager().remaintargets = 0;
  pickupAtBody("Coin", "coin");
  // The update opens about a second after the coin: still closed at 0.9 s, open by 1.1 s.
  run(0.9f);
  EXPECT_FALSE(active("/Canvas/MissionUpdate"));
  run(0.2f);
  EXPECT_TRUE(active("/Canvas/MissionUpdate"));
}

TEST_F(PickupScene, ACrateBreaksOnceIntoPiecesThatFlyApart) {
  SceneObject& crate = at("/Pickups/Crates/Crate1");
  // Copied by value, because the crate is gone before the pieces are checked and `crate` must not
  // be used after that.
  const mf::Vec3 centre = crate.transform().position();
  auto& box = *crate.getComponent<BreakBoxScript>();
  box.ApplyDamage(50, {});
  box.ApplyDamage(50, {});  // a second shot in the same step
  run(0.2f);
  EXPECT_FALSE(exists("/Pickups/Crates/Crate1"));
  std::vector<SceneObject*> copies;
  // The pieces hang under a new root object, so counting the roots of that name shows whether the
  // second hit broke the crate again.
  for (SceneObject* root : world.scene().roots())
    if (root->name() == "Boards") copies.push_back(root);
  ASSERT_EQ(copies.size(), 1u);
  const auto pieces = mf::rigidbodiesInChildren(*copies[0]);
  ASSERT_EQ(pieces.size(), 8u);
  for (mf::Rigidbody* rb : pieces) {
    const mf::Vec3 out = rb->transform().position() - centre;
    // A positive dot product means that the piece moves away from the crate's centre, whatever its
    // exact direction.
    EXPECT_GT(mf::dot(rb->velocity, out), 0.0f) << rb->object().name() << " thrown outwards";
  }
}

}  // namespace
}  // namespace objectives_test
