// Doors, drawers, spinners, wheel reversers, drifters and spawners on small scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/tween/tween.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/data_path.h"
#include "objectives/FanRotate.h"
#include "objectives/Movement.h"
#include "objectives/Spawner.h"
#include "objectives/dooropener.h"
#include "objectives/draweropener.h"
#include "combat/DamageManager.h"
#include "engine/kits/spline/spline_follower.h"
#include "engine/core/log.h"
#include "objectives/objopener2.h"
#include "objectives/objopener3.h"
#include "objectives/tirespeed.h"
#include "engine/kits/destructible/destructible.h"
#include "engine/render/mesh_renderer.h"
#include "engine/prefs/prefs.h"
#include "gameplay/levelmanager_KT.h"

namespace mf {
namespace {

// Gives each test a new world with physics, tweens and animation, and steps it by whole fixed
// frames. Nothing moves between calls, so a test can place objects and then count frames exactly.
class Props : public ::testing::Test {
protected:
  Props() {
    platform::setDataDir(MF_DATA_DIR);
    world->addSystem(std::make_unique<PhysicsSystem>());
    tween::install(*world);
    anim::install(*world);
  }
  // The body of the destructor runs before the members are destroyed, so the animation cache is
  // emptied while the world still exists.
  ~Props() override { anim::clearCache(); }
  Scene& scene() { return world->scene(); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world->frame(kFixedStep);
  }
  // Rounds to the nearest frame, so a quotient just below a whole number loses no step: 2.9 s is
  // 145 frames, and 0.25 s, which is 12.5, becomes 13.
  void seconds(float s) { steps(static_cast<int>(std::lround(s / kFixedStep))); }
  static float yaw(const SceneObject& o) { return o.transform().localEulerAngles().y; }

  // Built by its initialiser before the constructor body installs the systems, and before the
  // fields of derived fixtures, which create their objects in its scene.
  std::unique_ptr<World> world = std::make_unique<World>();
};

TEST_F(Props, DoorSettlesOnItsFirstFrameThenAlternatesItsTargets) {
  SceneObject& door = scene().createObject("Door");
  auto& d = door.addComponent<dooropener>();
  d.startangle = 40;
  d.endangle = 80;
  d.speed = 0.5f;
  steps(1);
  EXPECT_TRUE(d.opened) << "the first frame toggles once";
  EXPECT_FALSE(d.testing);
  seconds(0.25f);
  // The door turns 40 degrees in 0.5 s, or 1.6 per frame. After 13 or 14 frames it stands at 20.8
  // or 22.4, both within one degree of 21.6, so it does not matter whether the first frame already
  // turned it.
  EXPECT_NEAR(yaw(door), 40 * 0.27f / 0.5f, 1.0f) << "at an even pace toward startangle";
  seconds(0.3f);
  EXPECT_NEAR(yaw(door), 40, 0.01f);
  // While `opened` is set the door rests at `startangle`, and once it is cleared the door goes to
  // `endangle`, so this call sends it from 40 to 80.
  d.openercloser();
  EXPECT_FALSE(d.opened);
  seconds(0.6f);
  EXPECT_NEAR(yaw(door), 80, 0.01f);
}

TEST_F(Props, ACharacterThroughTheDoorTogglesItTwiceAndItClosesThreeSecondsLater) {
  SceneObject& door = scene().createObject("Door");
  door.addComponent<BoxCollider>().setTrigger(true);
  door.getComponent<BoxCollider>()->setSize({2, 3, 2});
  scene().createObject("Leaf", &door);
  auto& anim = door.addComponent<Animator>();
  anim.controller = "animations/door_controller.yaml";
  auto& d = door.addComponent<dooropener>();
  // Lets the toggle of the first frame pass, so that the later flips of `opened` come from the
  // trigger alone.
  steps(2);
  ASSERT_TRUE(d.opened);
  SceneObject& walker = scene().createObject("Walker");
  walker.setTag(dooropener::kOpensFor);
  walker.transform().setPosition({0, 1, 10});
  walker.addComponent<BoxCollider>().setSize({0.6f, 1.8f, 0.6f});
  walker.addComponent<Rigidbody>().isKinematic = true;
  SceneObject& other = scene().createObject("Player");
  other.setTag("Player");
  other.transform().setPosition({0, 1, -10});
  other.addComponent<BoxCollider>().setSize({0.6f, 1.8f, 0.6f});
  other.addComponent<Rigidbody>().isKinematic = true;
  steps(2);
  // The other body moves into the doorway first and must change nothing. It leaves again before
  // the walker comes, so the two cannot be confused.
  other.transform().setPosition({0, 1, 0});
  steps(2);
  EXPECT_TRUE(d.opened) << "only the AI characters' tag opens the door";
  other.transform().setPosition({0, 1, -10});
  walker.transform().setPosition({0, 1, 0});
  steps(2);
  EXPECT_FALSE(d.opened) << "toggled on the way in";
  walker.transform().setPosition({0, 1, 10});
  steps(2);
  EXPECT_TRUE(d.opened) << "and on the way out";
  // The two frames after leaving and these 2.9 s make 2.94 s, just short of the three-second
  // delay. The next 0.2 s carry the test past it.
  seconds(2.9f);
  EXPECT_EQ(anim.currentStateName(), "idle");
  seconds(0.2f);
  EXPECT_EQ(anim.currentStateName(), "door1");
}

TEST_F(Props, DrawerClosesInHalfASecondWhateverItsSpeed) {
  SceneObject& drawer = scene().createObject("Drawer");
  auto& d = drawer.addComponent<draweropener>();
  // The first frame toggles the drawer, so starting it as opened makes that frame begin the
  // closing move.
  d.opened = true;
  d.startlength = 0.1f;
  d.endlength = 0.7f;
  d.speed = 4;
  steps(1);
  EXPECT_FALSE(d.opened);
  // Closing ignores `speed`: with 4 set, the drawer still reaches `endlength` after 0.5 s.
  seconds(0.5f);
  EXPECT_NEAR(drawer.transform().localPosition().z, 0.7f, 1e-4f);
  d.drawer();
  seconds(2);
  // Halfway through the 4 s the drawer should be near 0.4, the middle between 0.7 and 0.1. A
  // half-second move would have finished long before, at 0.1.
  EXPECT_LT(drawer.transform().localPosition().z, 0.45f) << "opening takes its 4 s";
  seconds(2.1f);
  EXPECT_NEAR(drawer.transform().localPosition().z, 0.1f, 1e-4f);
}

TEST_F(Props, FanTurnsItsStepAngleAboutItsOwnAxisAndAnyOtherValueMeansX) {
  const std::pair<Axis, Vec3> cases[] = {
      {Axis::X, Vec3::right()}, {Axis::Y, Vec3::up()}, {Axis::Z, Vec3::forward()}, {static_cast<Axis>(7), Vec3::right()}};
  for (const auto& [axis, about] : cases) {
    SceneObject& fan = scene().createObject("Fan");
    // With this yaw the fan's own X and Z axes differ from the world's, so turning about a world
    // axis would fail those cases.
    fan.transform().setEulerAngles({0, 90, 0});
    auto& f = fan.addComponent<FanRotate>();
    f.speed = 5;
    f.RotateAxis = axis;
    steps(1);  // starts
    // Taken after the starting frame, so the comparison holds whether or not that frame already
    // turned the fan.
    const Quat before = fan.transform().localRotation();
    steps(3);
    // Three frames of 5 degrees make 15. The turn is multiplied on the right because it is about
    // the fan's own axis.
    EXPECT_LT(angleBetween(fan.transform().localRotation(), before * Quat::angleAxis(15, about)), 0.01f)
        << "axis " << static_cast<int>(axis);
    f.speed = -f.speed;
    steps(3);
    EXPECT_LT(angleBetween(fan.transform().localRotation(), before), 0.01f) << "a negated speed turns back";
  }
}

TEST_F(Props, TirespeedReversesOnlyTheWheelsThatSpin) {
  SceneObject& car = scene().createObject("Car");
  auto& t = car.addComponent<tirespeed>();
  SceneObject& spinning = scene().createObject("Wheel", &car);
  auto& spin = spinning.addComponent<FanRotate>();
  spin.speed = 12;
  SceneObject& plain = scene().createObject("Hubcap", &car);
  t.wheels = {Ref<SceneObject>(spinning), Ref<SceneObject>(plain)};
  steps(1);
  EXPECT_EQ(spin.speed, 12) << "nothing happens when it is created";
  t.speedchanger();
  EXPECT_EQ(spin.speed, -12);
  // A wheel without a spinner is passed over and is not given one.
  EXPECT_EQ(plain.getComponent<FanRotate>(), nullptr);
  t.speedchanger();
  EXPECT_EQ(spin.speed, 12);
}

TEST_F(Props, MovementDriftsAtItsWorldVelocity) {
  SceneObject& cloud = scene().createObject("Cloud");
  // The yaw tells world from local movement: a vector read in the cloud's own axes would carry it
  // elsewhere.
  cloud.transform().setEulerAngles({0, 90, 0});
  cloud.addComponent<Movement>().movementVector = {2, 0, -1};
  steps(1);
  const Vec3 from = cloud.transform().position();
  seconds(1);
  EXPECT_LT(distance(cloud.transform().position(), from + Vec3{2, 0, -1}), 1e-3f);
}

// The game manager with its level manager holding the active body, as the pollers read it. The
// level manager is disabled: it never starts a mission here.
class Pollers : public Props {
protected:
  Pollers() {
    Prefs::install(prefs);
    // The manager stays off until a test has added its poller and filled the lists, so the delays
    // count from the moment the test switches it on.
    manager.setActive(false);
    auto& levels = manager.addComponent<levelmanager_KT>();
    levels.currentplayer = player;
    levels.setEnabled(false);
  }
  // The preferences are uninstalled before the `prefs` member they refer to is destroyed.
  ~Pollers() override { Prefs::uninstall(); }
  Prefs prefs;
  SceneObject& player = scene().createObject("Robot");
  SceneObject& manager = scene().createObject("GameManager");
};

TEST_F(Pollers, BuildingsWithinAHundredOfThePlayerAreReadiedEveryThreeSeconds) {
  auto& opener = manager.addComponent<objopener3>();
  // Makes a building at distance `x` along the X axis and lists it with the opener, so the order
  // of the calls is the order of checking.
  auto building = [&](float x) -> Destructible& {
    SceneObject& b = scene().createObject("Building");
    b.transform().setPosition({x, 0, 0});
    b.addComponent<render::MeshRenderer>().size = {4, 4, 4};
    Destructible& d = b.addComponent<Destructible>();
    opener.buildings.push_back(Ref<SceneObject>(b));
    return d;
  };
  Destructible& near = building(99);
  opener.buildings.push_back({});  // a missing entry is skipped
  Destructible& far = building(101);
  manager.setActive(true);
  seconds(0.9f);
  EXPECT_FALSE(near.initialised()) << "the first check comes after 1 s";
  seconds(0.2f);
  EXPECT_TRUE(near.initialised());
  EXPECT_FALSE(far.initialised());
  // The last entry measured is the far building, which also shows that the empty entry before it
  // did not end the pass.
  EXPECT_FLOAT_EQ(opener.lastDistance(), 101);
  // Brings the far building from 101 to 96 units away. The time is now 1.1 s, so 2.8 s more stops
  // at 3.9 s, before the check due at 4 s.
  player.transform().setPosition({5, 0, 0});
  seconds(2.8f);
  EXPECT_FALSE(far.initialised()) << "the next check is 3 s after the first";
  seconds(0.2f);
  EXPECT_TRUE(far.initialised());
}

TEST_F(Pollers, TrafficComesOnNearItsRouteAndGoesOffFarFromTheCar) {
  auto& opener = manager.addComponent<objopener2>();
  struct Case {
    float route;  // distance of the route object from the player
    float car;    // distance of the car itself
    bool startsActive;
    bool waitingToComeBack;
    bool wantActive;
  };
  const Case cases[] = {
      {79, 79, false, false, true},    // near its route: on
      {80, 80, false, false, false},   // at 80 it is not switched on, and not far enough to go off
      {200, 121, true, false, false},  // far from the car: off
      {200, 120, true, false, true},   // at 120 it is left as it was
      {50, 50, false, true, false},    // waiting to come back: never switched on here
      {50, 130, true, true, false},    // ... but it can be switched off
  };
  std::vector<SceneObject*> cars;
  for (const Case& c : cases) {
    SceneObject& route = scene().createObject("Route");
    route.transform().setPosition({0, 0, c.route});
    SceneObject& car = scene().createObject("Car");
    car.setActive(false);
    car.transform().setPosition({c.car, 0, 0});
    auto& follower = car.addComponent<SplineFollower>();
    // The route starts at the car's own position and the speed is 0, so the follower does not
    // change the distance under test.
    follower.points = {{c.car, 0, 0}, {c.car, 0, 1}};
    follower.speed = 0;
    car.addComponent<DamageManager>().trafficspawner = c.waitingToComeBack;
    car.setActive(c.startsActive);
    // A car that starts switched off also starts paused. The last loop expects paused and inactive
    // to go together, even for cars that the check leaves alone.
    if (!c.startsActive) follower.pause(0);
    opener.cars.push_back(Ref<SceneObject>(car));
    // Cars and routes are matched by index, so each car needs an entry in both lists, even where
    // the route is empty.
    opener.paths.push_back(Ref<SceneObject>(route));
    cars.push_back(&car);
  }
  // A destroyed car's entry is skipped without touching its route, which is missing too.
  SceneObject& gone = scene().createObject("Gone");
  opener.cars.push_back(Ref<SceneObject>(gone));
  opener.paths.push_back({});
  scene().destroy(gone);
  manager.setActive(true);
  seconds(1.9f);
  // Only the third, fourth and sixth cases start active, and nothing may have changed them yet.
  for (SceneObject* car : cars) EXPECT_EQ(car->activeSelf(), car == cars[2] || car == cars[3] || car == cars[5]) << "no check before 2 s";
  seconds(0.2f);
  for (std::size_t i = 0; i < cars.size(); ++i) {
    EXPECT_EQ(cars[i]->activeSelf(), cases[i].wantActive) << "case " << i;
    EXPECT_EQ(cars[i]->getComponent<SplineFollower>()->isPaused(), !cases[i].wantActive) << "case " << i;
  }
  // The destroyed car is last in the list, so a scheduled next check shows that the pass got
  // beyond it.
  EXPECT_TRUE(opener.isInvoking("trafficchecker")) << "the next check is scheduled after a full pass";
}

TEST_F(Pollers, BothKeepPollingWhileNoBodyIsInPlayYet) {
  // The story screen: the level manager has no current body until it ends.
  manager.getComponent<levelmanager_KT>()->currentplayer = {};
  auto& buildings = manager.addComponent<objopener3>();
  auto& traffic = manager.addComponent<objopener2>();
  SceneObject& b = scene().createObject("Building");
  b.transform().setPosition({10, 0, 0});
  b.addComponent<render::MeshRenderer>().size = {4, 4, 4};
  Destructible& near = b.addComponent<Destructible>();
  buildings.buildings.push_back(Ref<SceneObject>(b));
  manager.setActive(true);
  mf::log::Capture logs;
  seconds(8);
  // Without a body in play the pollers must wait quietly: no log line may name either of them.
  for (const std::string& line : logs.lines()) EXPECT_EQ(line.find("objopener"), std::string::npos) << line;
  EXPECT_TRUE(buildings.isInvoking("buildingz"));
  EXPECT_TRUE(traffic.isInvoking("trafficchecker"));
  // The story ends: the next check finds the body and readies what is near it.
  manager.getComponent<levelmanager_KT>()->currentplayer = player;
  // Slightly longer than the three-second interval, so one building check falls within it wherever
  // the cycle stands.
  seconds(3.1f);
  EXPECT_TRUE(near.initialised());
}

// Sets up a spawner at (100, 0, 50) with a template, a limit of three and a reach of 4. The fields
// are initialised in the order they are declared, so `marker` must come before `s`, which is added
// to it.
class SpawnerTest : public Props {
protected:
  SpawnerTest() {
    original.setTag("Crate");
    // The template carries the tag that the tests count but is switched off, and the tag search
    // does not return it: the first count below is 0.
    original.setActive(false);
    original.transform().setLocalScale({3, 1, 1});
    marker.transform().setPosition({100, 0, 50});
    s.Objectman = original;
    s.enemyCount = 3;
    s.radiun = 4;
  }
  SceneObject& original = scene().createObject("CrateTemplate");
  SceneObject& marker = scene().createObject("Spawner");
  Spawner& s = marker.addComponent<Spawner>();
};

TEST_F(SpawnerTest, TopsUpThePopulationEveryIntervalWithinItsSquare) {
  struct Case {
    int interval;
    int framesPerSpawn;
  };
  // An interval of 0 or less falls back to 10 frames, while 4 is used as given.
  for (const Case c : {Case{0, 10}, Case{-3, 10}, Case{4, 4}}) {
    for (SceneObject* o : scene().findAllWithTag("Crate")) scene().destroy(*o);
    s.timeSpawnMax = c.interval;
    // Destroyed crates are still there until the next frame ends, so the counter starts one lower.
    // With interval 4 it goes from -1 to 3 in four frames without a spawn, and the fifth frame
    // makes the first crate.
    s.timeSpawn = -1;  // counts the frame that frees the old crates too
    steps(c.framesPerSpawn);
    EXPECT_EQ(scene().findAllWithTag("Crate").size(), 0u) << "interval " << c.interval;
    steps(1);
    EXPECT_EQ(scene().findAllWithTag("Crate").size(), 1u) << "interval " << c.interval;
    // Three more intervals would be enough for four crates in all, but the limit holds the number
    // at three.
    steps(3 * c.framesPerSpawn);
    EXPECT_EQ(scene().findAllWithTag("Crate").size(), 3u) << "never more than enemyCount";
  }
  for (SceneObject* crate : scene().findAllWithTag("Crate")) {
    const Vec3 p = crate->transform().position();
    // The offsets are whole numbers from -4 up to 3, because the upper end is left out: x runs
    // from 96 to 103 and z from 46 to 53.
    EXPECT_GE(p.x, 96);
    EXPECT_LT(p.x, 104);
    EXPECT_GE(p.z, 46);
    EXPECT_LT(p.z, 54);
    EXPECT_EQ(std::fmod(p.x, 1.0f), 0.0f) << "whole-number offsets";
    const Vec3 scale = crate->transform().localScale();
    EXPECT_GE(scale.x, 5);
    EXPECT_LE(scale.x, 19);
    EXPECT_EQ(std::fmod(scale.x, 1.0f), 0.0f);
    EXPECT_EQ(scale.y, 3) << "y and z take the template's x scale";
    EXPECT_EQ(scale.z, 3);
  }
}

TEST_F(SpawnerTest, SpawnsAtOnceWhenItsCounterRanPastTheIntervalWhileEnoughLived) {
  std::vector<SceneObject*> alive;
  for (int i = 0; i < 3; ++i) {
    alive.push_back(&scene().createObject("Crate"));
    alive.back()->setTag("Crate");
  }
  // With three crates alive nothing is made, but the counter goes on past the interval.
  steps(30);
  EXPECT_EQ(scene().findAllWithTag("Crate").size(), 3u);
  // A crate that is switched off no longer counts as alive. That leaves two, and since the
  // interval has already passed, the next frame fills the gap without a new wait.
  alive[0]->setActive(false);
  steps(1);
  EXPECT_EQ(scene().findAllWithTag("Crate").size(), 3u) << "a copy the same frame one went missing";
}

}  // namespace
}  // namespace mf
