// The sentries: when they shoot, how they turn, and the patrol's stop and go.
#include "combat/WeaponController.h"
#include "combat/enemywatch.h"
#include "combat/enemywatch1.h"
#include "combat/objstopass.h"
#include "combat/trafficwatch.h"
#include "combat_fixture.h"
#include "engine/anim/animator.h"
#include "engine/kits/character/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/kits/launcher/launcher.h"
#include "engine/kits/launcher/projectile.h"

namespace combat_test {
namespace {

using mf::SceneObject;
using mf::Vec3;

// Adds a sentry builder to the combat scene. Each test places a sentry at a known offset from the
// robot, lets time run, then reads the launcher's shot count and whether the path is paused.
class SentryScene : public CombatScene {
protected:
  SceneObject& robot() { return at("/Player/Robot"); }
  // A patrolling sentry of type T at `where`, its gun a launcher with a template of its own.
  template <typename T>
  SceneObject& sentryAt(Vec3 where, bool animated = true, float speed = 2, float range = sentry::kRange) {
    SceneObject& o = world.scene().createObject("Sentry");
    o.transform().setPosition(where);
    auto& path = o.addComponent<mf::SplineFollower>();
    // The path begins where the sentry stands, so following it does not make the sentry jump away
    // from the distance the test chose.
    path.points = {where, where + Vec3{20, 0, 0}, where + Vec3{20, 0, 20}};
    path.speed = speed;
    o.addComponent<objstopass>();
    if (animated) o.addComponent<mf::Animator>().controller = "animations/enemy_controller.yaml";
    SceneObject& shot = world.scene().createObject("Shot", &o);
    // The template stays inactive because it is the pattern for shots, not a shot itself.
    shot.setActive(false);
    // Far below the distances between sentry and body used in these tests.
    shot.addComponent<mf::Projectile>().range = 1;
    auto& gun = world.scene().createObject("Gun", &o).addComponent<mf::Launcher>();
    gun.projectile = mf::Ref<SceneObject>(shot);
    gun.fireInterval = 0.2f;
    // Zero does not mean an empty gun: the tests below expect shots from a launcher set up this
    // way.
    gun.magazine = 0;
    gun.autoAim = false;
    o.addComponent<WeaponController>().TargetTag = {"Player"};
    o.addComponent<T>().range = range;
    // One frame runs before the sentry is handed back, so callers get it with its components
    // already stepped once.
    world.frame(gameplay_test::kFrame);
    return o;
  }
  mf::Launcher& gunOf(SceneObject& sentry) { return *sentry.findChild("Gun")->getComponent<mf::Launcher>(); }
  mf::SplineFollower& pathOf(SceneObject& sentry) { return *sentry.getComponent<mf::SplineFollower>(); }
};

TEST_F(SentryScene, ShootsOnlyAtAnActiveBodyNearerThanItsRange) {
  struct Case {
    const char* what;
    float distance;
    float range;
    bool fires;
  };
  const float standard = sentry::kRange;
  // The limit is strict: 59.9 is inside 60 and fires, 60 itself does not. The last two rows give
  // the sentry its own range, once wider (70 is inside 75) and once shorter (50 is outside 45), so
  // the standard value can't be what decides them.
  const Case cases[] = {{"well within", 20, standard, true},     {"just inside", 59.9f, standard, true},
                        {"exactly 60", 60, standard, false},     {"beyond", 90, standard, false},
                        {"a level's wider range", 70, 75, true}, {"a level's shorter range", 50, 45, false}};
  // The robot held still, so the gap is exactly what the case says.
  robot().getComponent<mf::Rigidbody>()->isKinematic = true;
  // Being kinematic keeps physics from moving the body, but its character controller has to be off
  // too, or the gap could drift across the limit in the 59.9 and 60 cases.
  robot().getComponent<mf::ThirdPersonCharacter>()->setEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec3 me = robot().transform().position();
    SceneObject& s = sentryAt<enemywatch>(me + Vec3{0, 0, c.distance}, true, 0, c.range);  // a patrol that stays put
    run(1.5f);
    EXPECT_EQ(gunOf(s).shotsFired() > 0, c.fires);
    EXPECT_EQ(pathOf(s).isPaused(), c.fires) << "it stands while it shoots";
    EXPECT_EQ(s.getComponent<mf::Animator>()->currentStateName(), c.fires ? "idle" : "run");
    // Removed so that the next case starts without this sentry in the scene.
    world.scene().destroy(s);
  }
}

// The tiger stands 5 away from the sentry and the robot 10, both far inside the range, so distance
// alone would start the shooting. What holds it back is that the body is not active.
TEST_F(SentryScene, AnInactiveBodyNearbyDrawsNoFire) {
  const Vec3 me = robot().transform().position();
  at("/Player/Tiger").transform().setPosition(me + Vec3{0, 0, 5});
  robot().setActive(false);
  SceneObject& s = sentryAt<enemywatch>(me + Vec3{0, 0, 10});
  run(1.5f);
  EXPECT_EQ(gunOf(s).shotsFired(), 0);
  EXPECT_FALSE(pathOf(s).isPaused());
}

TEST_F(SentryScene, WalksOnAtOnceWhenTheBodyLeavesButFiresForAboutASecond) {
  const Vec3 me = robot().transform().position();
  SceneObject& s = sentryAt<enemywatch>(me + Vec3{0, 0, 30}, false);
  run(1.5f);
  ASSERT_TRUE(pathOf(s).isPaused()) << "no animator: it still stops";
  // The body is now 230 from the sentry, well beyond the standard range.
  robot().transform().setPosition(me + Vec3{0, 0, -200});
  world.frame(gameplay_test::kFrame);
  EXPECT_FALSE(pathOf(s).isPaused());
  // Counted after the frame in which the path resumed, so any further shot was fired while already
  // walking.
  const int before = gunOf(s).shotsFired();
  run(0.9f);
  EXPECT_GT(gunOf(s).shotsFired(), before) << "the shots already scheduled still go";
  const int late = gunOf(s).shotsFired();
  // The second wait shows that the shots run out: no new ones were scheduled after the body left,
  // so the count stands still.
  run(1.0f);
  EXPECT_EQ(gunOf(s).shotsFired(), late);
}

TEST_F(SentryScene, OnlyTheSecondKindTiltsTowardTheBody) {
  const Vec3 me = robot().transform().position();
  for (bool tilts : {false, true}) {
    SCOPED_TRACE(tilts);
    // From here the body lies along (0, -10, -20), or about (0, -0.45, -0.89) as a unit vector. A
    // sentry that tilts faces that way, while one that turns level faces (0, 0, -1).
    const Vec3 from = me + Vec3{0, 10, 20};  // above and in front of the robot
    SceneObject& s = tilts ? sentryAt<enemywatch1>(from) : sentryAt<enemywatch>(from);
    world.frame(gameplay_test::kFrame);
    const Vec3 f = s.transform().forward();
    // Worked out from the positions after the frame, because either object may have moved a little
    // during it.
    const Vec3 toBody = (robot().transform().position() - s.transform().position()).normalized();
    if (tilts) {
      EXPECT_NEAR(dot(f, toBody), 1.0f, 1e-3f);
    } else {
      EXPECT_NEAR(f.y, 0, 1e-4f);
      EXPECT_NEAR(f.z, -1, 1e-3f);
    }
    world.scene().destroy(s);
  }
}

// Needs no gameplay scene: a bare world with a car, its turret and three targets is enough.
TEST(TrafficWatch, AimsFiveAboveItsOwnHeightAtTheFirstTargetAndThreeAtTheOthers) {
  mf::World world;
  SceneObject& car = world.scene().createObject("ArmedCar");
  car.transform().setPosition({0, 2, 0});
  SceneObject& gun = world.scene().createObject("Turret", &car);
  // The turret ends up at height 3 and the car at 2. That difference tells the two possible bases
  // apart: a lift of 3 measured from the car aims at height 5, measured from the turret it would
  // be 6.
  gun.transform().setLocalPosition({0, 1, 0});  // the turret stands higher than the car's own height
  SceneObject* targets[3];
  for (int i = 0; i < 3; ++i) {
    targets[i] = &world.scene().createObject("T" + std::to_string(i));
    // The targets share one position, so a change of aim can come only from which of them is
    // active.
    targets[i]->transform().setPosition({0, 0, 40});
    targets[i]->setActive(i == 2);
  }
  auto& w = car.addComponent<trafficwatch>();
  for (SceneObject* t : targets) w.target.push_back(mf::Ref<SceneObject>(*t));
  w.selectedgun = mf::Ref<SceneObject>(gun);
  struct Case {
    int active;
    float lift;
  };
  // The third target goes first and the first one second, so the component has to choose again
  // when the active target changes. Seen from the turret the aim is (0, 2, 40) for a lift of 3 and
  // (0, 4, 40) for a lift of 5.
  for (const Case& c : {Case{2, 3}, Case{0, 5}}) {
    for (int i = 0; i < 3; ++i) targets[i]->setActive(i == c.active);
    world.frame(0.02f);
    // It aims at (t.x, own y + lift, t.z): the gun's forward points at that point.
    const Vec3 aim = Vec3{0, 2 + c.lift, 40} - gun.transform().position();
    EXPECT_NEAR(dot(gun.transform().forward(), aim.normalized()), 1.0f, 1e-4f) << c.active;
  }
}

}  // namespace
}  // namespace combat_test
