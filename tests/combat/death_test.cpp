// The four death sequences, chosen by tag, and dying once.
#include "combat/FlightOnDead.h"
#include "combat_fixture.h"
#include "engine/reflect/describe.h"
#include "gameplay/enemycounter.h"

namespace combat_test {

// A death hook that remembers who made the kill.
class KillWitness : public FlightOnDead {
  MF_COMPONENT(KillWitness, FlightOnDead)
public:
  // A count rather than a flag, so a hook called twice for one death would show.
  int calls = 0;
  mf::Ref<mf::SceneObject> killer;
  void OnDead(mf::Ref<mf::SceneObject> k) override {
    ++calls;
    killer = k;
  }
};
MF_DESCRIBE(KillWitness) {}

namespace {

// Checks one kill from each side: the hook, the target count and its HUD text, the coins, the next
// soldier in the chain, and the body itself, which is switched off at once but destroyed later.
TEST_F(CombatScene, ARegularEnemyCountsDownWakesTheNextAndPays) {
  DamageManager& enemy = firstEnemy(100);
  mf::SceneObject& self = enemy.object();
  // Taken before the kill because it can be asked afterwards whether the object still exists; the
  // plain reference `self` must not be touched once the object is destroyed.
  const mf::Ref<mf::SceneObject> ref(self);
  EXPECT_EQ(enemy.coinsimage.get(), manager().enemycoins.get()) << "the level's coin display by default";
  auto& witness = self.addComponent<KillWitness>();
  mf::SceneObject& killer = world.scene().createObject("Killer");
  // Starting values are read here so that the checks compare differences and don't depend on what
  // the level begins with.
  const int coins = manager().coinsearned;
  const int targets = manager().remaintargets;
  enemy.ApplyDamage(100, mf::Ref<mf::SceneObject>(killer));  // exactly 0 kills
  EXPECT_EQ(witness.calls, 1);
  EXPECT_EQ(witness.killer.get(), &killer);
  EXPECT_EQ(manager().remaintargets, targets - 1);
  EXPECT_EQ(text("/Canvas/HUD/RemainingTargets"), std::to_string(targets - 1));
  EXPECT_EQ(manager().coinsearned, coins + 500);
  EXPECT_TRUE(active("/Level02/EnemyChain/Soldier2"));
  EXPECT_FALSE(self.activeSelf());
  EXPECT_TRUE(ref.get()) << "kept 0.2 s for the coin display";
  // Runs past the 0.2 s for which the body is kept, so the reference must now be empty.
  run(0.24f);
  EXPECT_FALSE(ref.get());
  EXPECT_TRUE(manager().enemycoins->activeSelf());
}

TEST_F(CombatScene, TwoHitsOnOneStepKillOnceAndPayOnce) {
  DamageManager& enemy = firstEnemy(100);
  const int coins = manager().coinsearned;
  const int targets = manager().remaintargets;
  hit(enemy, 60);
  // The first hit leaves 40 of 100, this one takes the health below 0 and kills, and the third
  // lands on an enemy already dead.
  hit(enemy, 60);
  hit(enemy, 60);
  EXPECT_EQ(manager().remaintargets, targets - 1);
  EXPECT_EQ(manager().coinsearned, coins + 500);
  EXPECT_TRUE(active("/Level02/EnemyChain/Soldier2"));
  // A death handled twice would move the chain on two places and wake this one as well.
  EXPECT_FALSE(active("/Level02/EnemyChain/Soldier3"));
}

TEST_F(CombatScene, AnExtraEnemyWakesTheNextExtraAndPaysNothing) {
  DamageManager& first = damageable("Extra1", "Extra", 50);
  mf::SceneObject& second = world.scene().createObject("Extra2");
  // Starts inactive, so finding it active later proves that the chain woke it.
  second.setActive(false);
  enemycounter& chain = *enemycounter::instance;
  chain.extras = {mf::Ref<mf::SceneObject>(first.object()), mf::Ref<mf::SceneObject>(second)};
  chain.extracounter = 0;
  // A large reward is set on purpose: the unchanged coin total below then shows that it is
  // ignored, not that there was nothing to pay.
  first.rewardcoins = 900;
  mf::SceneObject& part = world.scene().createObject("Turret");
  // One real part and one empty entry: the death has to destroy the first and get past the second.
  first.robo = {mf::Ref<mf::SceneObject>(part), {}};
  const mf::Ref<mf::SceneObject> self(first.object()), partRef(part);
  const int coins = manager().coinsearned;
  const int targets = manager().remaintargets;
  hit(first, 80);
  world.frame(gameplay_test::kFrame);
  EXPECT_TRUE(second.activeSelf());
  EXPECT_FALSE(self.get());
  EXPECT_FALSE(partRef.get());
  EXPECT_EQ(manager().coinsearned, coins);
  EXPECT_EQ(manager().remaintargets, targets);
}

TEST_F(CombatScene, ATrafficCarPaysAndComesBackTenSecondsLater) {
  mf::SceneObject& car = world.scene().createObject("Traffic");
  car.setTag("TrafficCar");
  auto& path = car.addComponent<mf::SplineFollower>();
  path.points = {{0, 0, 0}, {50, 0, 0}, {50, 0, 50}};
  mf::SceneObject& bar = world.scene().createObject("Bar", &car);
  auto& d = car.addComponent<DamageManager>();
  d.HP = 400;
  d.rewardcoins = 200;
  d.enemybar = mf::Ref<mf::SceneObject>(bar);
  world.frame(gameplay_test::kFrame);
  const int coins = manager().coinsearned;
  const int targets = manager().remaintargets;
  hit(d, 400);
  EXPECT_EQ(manager().coinsearned, coins + 200);
  EXPECT_FALSE(car.activeSelf());
  EXPECT_TRUE(d.trafficspawner);
  EXPECT_TRUE(path.isPaused());
  EXPECT_EQ(manager().remaintargets, targets) << "traffic is not a target";
  // Together with the next run this brackets the delay: still away at 9.9 s, back by 10.1 s.
  run(9.9f);
  EXPECT_FALSE(car.activeSelf());
  run(0.2f);
  EXPECT_TRUE(car.activeSelf());
  EXPECT_EQ(d.HP, 100) << "back with 100 whatever it had";
  EXPECT_EQ(d.maxHealth(), 100);
  EXPECT_EQ(bar.transform().localScale(), mf::Vec3::one());
  EXPECT_FALSE(d.trafficspawner);
  EXPECT_FALSE(path.isPaused());
  // Enough to kill from the restored 100, while a car restored to its first 400 would survive with
  // 300.
  hit(d, 100);
  EXPECT_FALSE(car.activeSelf()) << "and it can die again";
}

TEST_F(CombatScene, ThePlayerFailsTheMissionTwoSecondsAfterDying) {
  DamageManager& body = damageable("Body", "Player");
  // The hit has to take the player's health below 0, since the last check in this test depends on
  // that.
  hit(body, 3100);
  EXPECT_FALSE(body.object().activeSelf());
  // The panel must still be hidden at 1.9 s and shown by 2.1 s, which pins the delay to about two
  // seconds.
  run(1.9f);
  EXPECT_FALSE(active("/Canvas/FailPanel"));
  run(0.2f);
  EXPECT_TRUE(active("/Canvas/FailPanel"));
  EXPECT_TRUE(logged("failllllllllll"));
  DamageManager& other = damageable("Other", "Enemy", 100);
  hit(other, 50);
  EXPECT_EQ(other.HP, 100) << "with the player's health below 0 nothing takes damage";
}

}  // namespace
}  // namespace combat_test
