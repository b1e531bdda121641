// How each kind of projectile flies, what it hurts and what it pushes.
#include "launcher_fixture.h"

namespace mf::test {
namespace {

TEST_F(LauncherTest, AFastBulletStopsAtAThinWall) {
  // At 3000 m/s a bullet covers 60 m in one frame, past both the 2 cm sheet and the box behind it.
  // Only a test along the whole path can find the sheet, and it must also stop there.
  gun->projectile = Ref<SceneObject>(projectileTemplate(ProjectileKind::Bullet, 10, 3000));
  SceneObject& sheet = target("Sheet", {0, 1, 30}, "Enemy", {4, 4, 0.02f});
  SceneObject& behind = target("Behind", {0, 1, 40});
  ASSERT_TRUE(gun->fire());
  run(0.5f);
  EXPECT_EQ(probe(sheet).hits, 1);
  EXPECT_EQ(probe(sheet).total, 10);
  EXPECT_EQ(probe(behind).hits, 0);
  ASSERT_EQ(probe(sheet).killers.size(), 1u);
  EXPECT_EQ(probe(sheet).killers[0].get(), &shooter) << "the attacker is the body that carries the gun";
}

TEST_F(LauncherTest, OnlyObjectsWithATargetTagAreHurt) {
  SceneObject& friendly = target("Friend", {0, 1, 20}, "Player");
  ASSERT_TRUE(gun->fire());
  run(0.5f);
  EXPECT_EQ(probe(friendly).hits, 0);
  EXPECT_EQ(kit().inFlight(), 0u) << "the bullet still stops there";
  // The same object is hurt once its tag is listed, so the tag alone made the first shot harmless.
  gun->targetTags = {"Enemy", "Player"};
  run(0.2f);
  ASSERT_TRUE(gun->fire());
  run(0.5f);
  EXPECT_EQ(probe(friendly).hits, 1);
}

TEST_F(LauncherTest, DamageTagsAreHurtButNeverAimedAt) {
  gun->autoAim = true;
  gun->autoAimAngle = 30;
  gun->damageTags = {"Building"};
  // This is the spot from which an "Enemy" draws the shot in the auto-aim test below, so only the
  // tag can keep the aim off it.
  SceneObject& aside = target("Aside", {8, 1, 20}, "Building");
  EXPECT_EQ(gun->aimTarget(), nullptr);
  ASSERT_TRUE(gun->fire());
  run(0.5f);
  EXPECT_EQ(probe(aside).hits, 0) << "the shot was not turned toward it";
  SceneObject& ahead = target("Ahead", {0, 1, 20}, "Building");
  run(0.2f);
  ASSERT_TRUE(gun->fire());
  run(0.5f);
  EXPECT_EQ(probe(ahead).hits, 1) << "struck, it is hurt";
  // A blast hurts them too, and a missile never homes on them.
  SceneObject& blast = projectileTemplate(ProjectileKind::Blast, 100);
  // Wide enough for both boxes, which stand about 20 m and 21.5 m from the gun.
  blast.getComponent<Projectile>()->explosionRadius = 30;
  gun->projectile = Ref<SceneObject>(blast);
  run(0.2f);
  ASSERT_TRUE(gun->fire());
  // A blast does its damage within a single frame, with no flight time to wait for.
  world.frame(kFrame);
  EXPECT_EQ(probe(aside).hits, 1);
  EXPECT_EQ(probe(ahead).hits, 2);
  SceneObject& missile = projectileTemplate(ProjectileKind::Missile, 40, 30);
  // A high turn rate, so a missile that did home on the building would have no trouble reaching
  // it.
  missile.getComponent<Projectile>()->turnRate = 360;
  gun->projectile = Ref<SceneObject>(missile);
  // Unlike a bullet, the missile has a collider of its own and must start outside the shooter's
  // capsule.
  gunObject.transform().setLocalPosition({0, 1, 1});
  // Takes the box out of the line of fire, leaving Aside as the only building the missile could
  // turn to.
  scene.destroy(ahead);
  run(0.2f);
  ASSERT_TRUE(gun->fire());
  run(2.0f);
  EXPECT_EQ(probe(aside).hits, 1) << "the missile flew straight past";
}

TEST_F(LauncherTest, PhysicalProjectilesHitWhatTheyStrike) {
  struct Case {
    ProjectileKind kind;
    float speed;
    Vec3 wallSize;
    bool reaches;  // the target 30 m ahead
  };
  // The rocket moves 8 m a frame against a wall 5 cm thick. The shell starts 1 m up and, at
  // roughly 9.8 m/s², lands after about 0.45 s, some 9 m out.
  const Case cases[] = {
      {ProjectileKind::Rocket, 400, {4, 4, 0.05f}, true},  // continuous detection: no tunnelling
      {ProjectileKind::Shell, 20, {4, 4, 1}, false},       // falls short under gravity
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    gun->projectile = Ref<SceneObject>(projectileTemplate(c.kind, 30, c.speed));
    gunObject.transform().setLocalPosition({0, 1, 1});  // clear of the shooter's capsule
    SceneObject& t = target("Target", {0, 1.5f, 30}, "Enemy", c.wallSize);
    run(0.1f);
    ASSERT_TRUE(gun->fire());
    run(2.0f);
    EXPECT_EQ(probe(t).hits, c.reaches ? 1 : 0);
    // Holds for the shell too: a projectile that misses must also be gone within the 2 s.
    EXPECT_EQ(kit().inFlight(), 0u);
    // The next case puts its target in the same place, so this one is removed and a few frames are
    // run first.
    scene.destroy(t);
    run(0.1f);
  }
}

TEST_F(LauncherTest, AMissileTurnsTowardTheNearestTarget) {
  SceneObject& tmpl = projectileTemplate(ProjectileKind::Missile, 40, 30);
  tmpl.getComponent<Projectile>()->turnRate = 120;
  gun->projectile = Ref<SceneObject>(tmpl);
  gunObject.transform().setLocalPosition({0, 1, 1});
  // About 23 m away, against 50 m for Far on the other side. In 3 s at 30 m/s the missile could
  // cover 90 m, so range does not decide between them.
  SceneObject& near = target("Near", {12, 1, 20});
  SceneObject& far = target("Far", {-30, 1, 40});
  run(0.1f);
  ASSERT_TRUE(gun->fire());
  run(3.0f);
  EXPECT_EQ(probe(near).hits, 1);
  EXPECT_EQ(probe(far).hits, 0);
}

TEST_F(LauncherTest, AnExplosionFallsOffWithDistanceAndPushesBodies) {
  SceneObject& tmpl = projectileTemplate(ProjectileKind::Blast, 100);
  auto& blast = *tmpl.getComponent<Projectile>();
  // Damage falls in a straight line to zero at this radius: a face 4.5 m away takes 100 * (1 - 4.5
  // / 10) = 55, and one 6 m away takes 40.
  blast.explosionRadius = 10;
  blast.explosionForce = 50;
  gun->projectile = Ref<SceneObject>(tmpl);
  SceneObject& close = target("Close", {0, 1, 5});
  SceneObject& outside = target("Outside", {0, 1, 12});
  // A hall whose middle lies beyond the blast but whose wall does not: a blast reaches walls.
  SceneObject& hall = target("Hall", {0, 1, -16}, "Enemy", {20, 8, 20});
  // Two colliders on one receiver: it is hurt once.
  SceneObject& twoPart = target("TwoPart", {5, 1, 0});
  // The arm's box is shifted outward, away from the blast, so the body's face at 4.5 m stays the
  // nearest and sets the damage.
  scene.createObject("Arm", &twoPart).addComponent<BoxCollider>().setCenter({0.8f, 0, 0});
  SceneObject& crate = scene.createObject("Crate");
  crate.transform().setPosition({-4, 1, 0});
  crate.addComponent<Rigidbody>().mass = 10;
  crate.addComponent<BoxCollider>();
  run(0.5f);
  ASSERT_TRUE(gun->fire());
  world.frame(kFrame);
  // Each is hurt by the distance to its nearest face: 4.5 m of 10.
  EXPECT_EQ(probe(close).total, 55);
  EXPECT_EQ(probe(outside).hits, 0) << "its near face is 11.5 m away";
  EXPECT_EQ(probe(twoPart).hits, 1);
  EXPECT_EQ(probe(twoPart).total, 55);
  EXPECT_EQ(probe(hall).total, 40) << "6 m to its wall, though 16 m to its middle";
  // The crate stands at x = -4 with the blast at x = 0, so away from it is toward negative x.
  EXPECT_LT(crate.getComponent<Rigidbody>()->velocity.x, -0.5f) << "pushed away from the blast";
}

TEST_F(LauncherTest, AShotWhoseShooterIsGoneStillLands) {
  // Slow on purpose: at 40 m/s the 19.5 m to the target take about half a second, so the bullet is
  // still in flight when its shooter is destroyed.
  gun->projectile = Ref<SceneObject>(projectileTemplate(ProjectileKind::Bullet, 10, 40));
  SceneObject& t = target("Target", {0, 1, 20});
  ASSERT_TRUE(gun->fire());
  world.frame(kFrame);
  scene.destroy(shooter);
  run(1.0f);
  ASSERT_EQ(probe(t).hits, 1);
  // The damage still arrives, with an empty attacker, so receivers have to accept a null killer.
  EXPECT_EQ(probe(t).killers[0].get(), nullptr);
  EXPECT_FALSE(logs.contains("missing reference"));
}

TEST_F(LauncherTest, AutoAimTurnsAShotTowardAVisibleTargetOnly) {
  gun->autoAim = true;
  gun->autoAimAngle = 30;
  SceneObject& t = target("Aside", {8, 1, 20});
  ASSERT_TRUE(gun->fire());
  run(0.5f);
  EXPECT_EQ(probe(t).hits, 1);
  // (4, 1, 10) is midway between the gun at (0, 1, 0) and the target at (8, 1, 20).
  wall({4, 1, 10}, {1, 4, 1});  // on the line of sight
  run(0.2f);
  ASSERT_TRUE(gun->fire());
  run(0.5f);
  EXPECT_EQ(probe(t).hits, 1) << "a hidden target draws no aim";
}

}  // namespace
}  // namespace mf::test
