// The weapon controller on a small armed body built in code: held fire, switching, the special
// attacks and the launchers it gathers.
#include <gtest/gtest.h>

#include "combat/WeaponController.h"
#include "combat/weapons.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/launcher/launcher.h"
#include "engine/kits/launcher/projectile.h"
#include "engine/physics/physics_system.h"

namespace combat_test {
namespace {

constexpr float kFrame = 0.02f;

// Builds an armed body without loading a scene. A test calls arm() for the launchers, the weapon
// set and the controller, then drives the controller directly and moves time with run().
class ArmedBody : public ::testing::Test {
protected:
  mf::World world;
  mf::Scene& scene = world.scene();
  // A pointer, not a reference like `shot`, because arm() replaces the body when it is called
  // again.
  mf::SceneObject* body = &scene.createObject("Body");
  mf::SceneObject& shot = scene.createObject("Shot");
  std::vector<mf::Launcher*> guns;
  weapons* set = nullptr;

  ArmedBody() {
    // Both systems are in place before the first launcher or projectile component is added.
    mf::physics::install(world);
    mf::launcher::install(world);
    shot.setActive(false);
    shot.addComponent<mf::Projectile>().range = 5;
  }
  // `count` launchers below the body, then the controller and a weapon set of three gun models and
  // two fire buttons.
  WeaponController& arm(int count, float interval = 0.1f, int magazine = 0) {
    // A second call in one test gets a new body, so the earlier controller and its launchers don't
    // mix with the new ones.
    if (body->getComponent<WeaponController>()) body = &scene.createObject("Body");
    guns.clear();
    for (int k = 0; k < count; ++k) {
      auto& l = scene.createObject("Gun" + std::to_string(k), body).addComponent<mf::Launcher>();
      l.projectile = mf::Ref<mf::SceneObject>(shot);
      l.fireInterval = interval;
      l.magazine = magazine;
      l.spread = 0;
      l.autoAim = false;
      l.reloadingClip = "sounds/click.yaml";
      guns.push_back(&l);
    }
    set = &body->addComponent<weapons>();
    for (int k = 0; k < 3; ++k)
      set->guns.push_back(mf::Ref<mf::SceneObject>(scene.createObject("Model" + std::to_string(k))));
    for (int k = 0; k < 2; ++k)
      set->firebuttons.push_back(mf::Ref<mf::SceneObject>(scene.createObject("Button" + std::to_string(k))));
    // The controller is added after the launchers and given a frame, because the tests expect its
    // list to be filled when arm() returns.
    auto& c = body->addComponent<WeaponController>();
    world.frame(kFrame);
    return c;
  }
  void run(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame. Without it a quotient that lands just under 3,
    // as 0.06 / 0.02 can in floating point, would be cut to 2 frames.
    for (int n = static_cast<int>(seconds / kFrame + 0.5f); n > 0; --n) world.frame(kFrame);
  }
  bool shown(const mf::Ref<mf::SceneObject>& o) { return o->activeSelf(); }
};

TEST_F(ArmedBody, GathersItsActiveLaunchersInOrderAndHidesThem) {
  // Made before the other launchers on the same body, so if inactive ones were gathered it would
  // be in the list and the length would be 3.
  auto& off = scene.createObject("Spare", body);
  off.setActive(false);
  off.addComponent<mf::Launcher>();
  WeaponController& c = arm(2);
  ASSERT_EQ(c.WeaponLists.length(), 2);
  EXPECT_EQ(c.WeaponLists[0].get(), guns[0]);
  EXPECT_EQ(c.WeaponLists[1].get(), guns[1]);
  EXPECT_EQ(guns[1]->targetTags.raw(), std::vector<std::string>{"Enemy"});
  EXPECT_FALSE(guns[0]->object().activeSelf()) << "hidden until fired";
}

TEST_F(ArmedBody, HeldFireShootsAsTheLauncherAllowsAndOnlyTheCurrentOneIsActive) {
  WeaponController& c = arm(2, 0.1f, 4);
  guns[0]->reloadTime = 0.5f;
  // The index is set directly; the controller passes it on to the launchers' `active` flags during
  // the next frame.
  c.CurrentWeapon = 1;
  world.frame(kFrame);
  EXPECT_FALSE(guns[0]->active);
  EXPECT_TRUE(guns[1]->active);
  c.CurrentWeapon = 0;
  c.WStart(true);
  EXPECT_TRUE(guns[0]->object().activeSelf());
  run(1.0f);
  // 0, 0.1, 0.2, 0.3, then the reload to 0.8, 0.9: six shots; the controller adds no pace of its own.
  EXPECT_EQ(guns[0]->shotsFired(), 6);
  EXPECT_EQ(guns[1]->shotsFired(), 0);
  EXPECT_TRUE(guns[0]->active);
  EXPECT_FALSE(guns[1]->active);
  c.WExit(false);
  // The release stops the shooting at once but hides the launcher later: it is still shown after
  // 0.4 s and gone by 0.6 s.
  run(0.4f);
  EXPECT_EQ(guns[0]->shotsFired(), 6);
  EXPECT_TRUE(guns[0]->object().activeSelf()) << "still shown just after the release";
  run(0.2f);
  EXPECT_FALSE(guns[0]->object().activeSelf());
}

TEST_F(ArmedBody, SwitchingWrapsRoundTheList) {
  struct Case {
    int launchers;
    std::vector<int> sequence;  // CurrentWeapon after each switch
  };
  // Each row starts from index 0. Two launchers go 1, 0, 1 and three go 1, 2, 0. With none there
  // is nothing to wrap around, and the index has to stay 0.
  const Case cases[] = {{2, {1, 0, 1}}, {3, {1, 2, 0}}, {0, {0, 0}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.launchers);
    WeaponController& c = arm(k.launchers);
    for (int expected : k.sequence) {
      c.SwitchWeapon();
      EXPECT_EQ(c.CurrentWeapon, expected);
    }
  }
}

TEST_F(ArmedBody, ASpecialAttackHidesTheButtonsFiresOnItsCueAndRestoresASecondLater) {
  WeaponController& c = arm(2);
  // Set to the other launcher on purpose, so that the shot from launcher 0 below can't be put down
  // to the current index.
  c.CurrentWeapon = 1;
  c.WeaponStart();
  EXPECT_FALSE(shown(set->firebuttons[0]));
  EXPECT_FALSE(shown(set->firebuttons[1]));
  EXPECT_TRUE(shown(set->guns[0]));
  EXPECT_FALSE(shown(set->guns[2]));
  EXPECT_TRUE(guns[0]->object().activeSelf());
  // The cue fires within the call itself: no frame runs before the shot count is read.
  c.Weaponanim("true");
  EXPECT_EQ(guns[0]->shotsFired(), 1) << "launcher 0, whatever the current index";
  EXPECT_EQ(guns[1]->shotsFired(), 0);
  // 48 frames, then 3 more, reach 0.96 s and 1.02 s, so the restore must fall at about one second.
  run(0.96f);
  EXPECT_FALSE(shown(set->firebuttons[0]));
  run(0.06f);
  EXPECT_TRUE(shown(set->firebuttons[0]));
  EXPECT_TRUE(shown(set->firebuttons[1]));
  // At rest the third gun model is the one shown; the attack swapped it for the first.
  EXPECT_TRUE(shown(set->guns[2]));
  EXPECT_FALSE(shown(set->guns[0]));
  EXPECT_FALSE(guns[0]->object().activeSelf());
}

TEST_F(ArmedBody, AnAnimationCueOtherThanTrueFiresNothingButStillRestores) {
  WeaponController& c = arm(2);
  c.Weapon2Start();
  EXPECT_TRUE(shown(set->guns[1]));
  // The text is compared with case, so "True" is not the cue "true" and no shot follows.
  c.Weaponanim1("True");
  EXPECT_EQ(guns[1]->shotsFired(), 0);
  // Here the current index matters, unlike in Weaponanim: 7 lies outside a list of two, so even
  // the right cue text must fire nothing and not read past the end.
  c.CurrentWeapon = 7;  // designates no launcher
  c.Weaponanim1("true");
  EXPECT_EQ(guns[1]->shotsFired(), 0);
  // The buttons and the model return although neither cue fired, so a missed shot can't leave the
  // player without controls.
  run(1.04f);
  EXPECT_TRUE(shown(set->firebuttons[0]));
  EXPECT_TRUE(shown(set->guns[2]));
}

}  // namespace
}  // namespace combat_test
