// The flight kit's parts around the controller: the player's hands, the views, the instruments,
// the HUD object and the knocks.
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/kits/flight/camera_switcher.h"
#include "engine/kits/flight/collision_handler.h"
#include "engine/kits/flight/flight_hud.h"
#include "engine/kits/flight/hud_indicator.h"
#include "engine/kits/flight/player_controller.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/text.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flight_fixture.h"

namespace mf::test {

// Stands in for a gun and for a damage behaviour: counts the messages it gets.
class Receiver : public Behaviour {
  MF_COMPONENT(Receiver, Behaviour)
public:
  int shots = 0;
  int damage = 0;
  int hits = 0;
  Ref<SceneObject> attacker;
  void fire() { ++shots; }
  // The damage behaviour's own signature: a message of another shape would not reach it.
  void ApplyDamage(int d, Ref<SceneObject> by) {
    damage += d;
    ++hits;
    attacker = by;
  }
};

// Both methods are registered by name, since the flight kit knows nothing of this class and
// reaches it only through messages.
MF_DESCRIBE(Receiver) {
  t.method("fire", &Receiver::fire);
  t.method("ApplyDamage", &Receiver::ApplyDamage);
}

namespace {

// Drives the chain from input axis to controller to body, then the trigger and boost, which stay
// on between their down and up calls. The last part checks that a disabled controller keeps its
// old stick values.
TEST_F(FlightTest, ThePlayerControllerFeedsTheAxesAndHoldsTheTriggerWhileTheButtonIsDown) {
  ground();
  Aircraft a = aircraft();
  auto& hands = a.object->addComponent<FlightPlayerController>();
  // The gun hangs under the aircraft as a separate object, and its Receiver counts each fire()
  // that the launcher list sends it.
  SceneObject& gun = scene().createObject("Gun", a.object);
  auto& shots = gun.addComponent<Receiver>();
  hands.launchers = {Ref<SceneObject>(gun)};
  input().setAxisOverride("pitch", 1);
  input().setAxisOverride("roll", -0.5f);
  // One second is 50 frames, long enough for full pitch to lift the body more than 3 m from rest.
  run(1.0f);
  EXPECT_EQ(a.controller->pitch, 1);
  EXPECT_EQ(a.controller->roll, -0.5f);
  EXPECT_GT(a.position().y, 3) << "the stick lifts the car off the road";
  EXPECT_EQ(shots.shots, 0);

  hands.fireDown();
  hands.boostDown();
  // 0.2 s at 0.02 s a frame is 10 frames, hence exactly 10 shots. A change to kStep changes this
  // count.
  run(0.2f);
  EXPECT_EQ(shots.shots, 10) << "one pull a frame while held";
  EXPECT_TRUE(a.controller->boost);
  hands.fireUp();
  hands.boostUp();
  // Another 10 frames with the trigger released must leave the count where it was.
  run(0.2f);
  EXPECT_EQ(shots.shots, 10);
  EXPECT_FALSE(a.controller->boost);

  // Controls taken away (a landing zone) keep the stick out of a parked car.
  a.controller->setEnabled(false);
  input().setAxisOverride("pitch", -1);
  run(0.1f);
  // Still the 1 from before the controller was disabled; the new override of -1 has not reached
  // it.
  EXPECT_EQ(a.controller->pitch, 1);
}

TEST_F(FlightTest, TheCameraSwitcherShowsOneViewAtATimeAndTakesAppendedViews) {
  SceneObject& rig = scene().createObject("Rig");
  // The rig stays inactive until its views are set, so the switcher first becomes active with a
  // filled list.
  rig.setActive(false);
  SceneObject& chase = scene().createObject("Chase");
  SceneObject& cockpit = scene().createObject("Cockpit");
  SceneObject& extra = scene().createObject("Extra");
  auto& sw = rig.addComponent<CameraSwitcher>();
  sw.views = {Ref<SceneObject>(chase), Ref<SceneObject>(cockpit)};
  rig.setActive(true);
  auto shownNow = [&] { return std::vector<bool>{chase.activeSelf(), cockpit.activeSelf(), extra.activeSelf()}; };
  EXPECT_EQ(shownNow(), (std::vector<bool>{true, false, true})) << "not yet one of its views";
  // Joining the list hides the new view at once and leaves the chase view showing.
  sw.addCamera(extra);
  EXPECT_EQ(shownNow(), (std::vector<bool>{true, false, false}));
  // Starting from chase, three steps give cockpit, extra and chase again, so the appended view
  // comes last and the list wraps. No frame runs in between: next() has to switch the objects
  // itself.
  for (std::vector<bool> expected : {std::vector<bool>{false, true, false}, {false, false, true}, {true, false, false}}) {
    sw.next();
    EXPECT_EQ(shownNow(), expected);
  }
  rig.setActive(false);
  EXPECT_EQ(shownNow(), (std::vector<bool>{false, false, false})) << "the rig off hides every view";
  // An inactive rig must not be reported as the scene's main switcher either.
  EXPECT_EQ(CameraSwitcher::main(scene()), nullptr);
}

TEST_F(FlightTest, TheInstrumentsShowSpeedAltitudeHeadingAndMarkTheNearestEnemy) {
  // Heading 90 turns the nose from +z to +x and the right-hand side to -z. The enemy positions
  // below are chosen for that pose.
  Aircraft a = aircraft({0, 40, 0}, 90);
  SceneObject& eye = scene().createObject("Eye", a.object);
  eye.addComponent<Camera>();
  auto label = [&](const char* name) -> SceneObject& {
    SceneObject& o = scene().createObject(name);
    o.addComponent<ui::Text>();
    return o;
  };
  auto widget = [&](const char* name) -> SceneObject& {
    SceneObject& o = scene().createObject(name);
    o.addComponent<ui::RectTransform>();
    return o;
  };
  auto& hud = a.object->addComponent<HudIndicator>();
  hud.view = eye;
  hud.speedLabel = label("Speed");
  hud.altitudeLabel = label("Altitude");
  hud.headingLabel = label("Heading");
  hud.targetMarker = widget("Marker");
  hud.offscreenArrow = widget("Arrow");
  hud.offscreenArrow->addComponent<ui::Text>();
  SceneObject& enemy = scene().createObject("Drone");
  enemy.setTag("Enemy");
  SceneObject& far = scene().createObject("FarDrone");
  far.setTag("Enemy");
  // It carries the same tag and lies straight ahead, so distance alone keeps it from being the
  // target.
  far.transform().setPosition({2000, 40, 0});

  struct Case {
    const char* name;
    Vec3 enemyAt;
    bool inView;
    float x, y;  // sign of the canvas position of the mark
  };
  // From (0, 40, 0) facing +x, (60, 50, -10) is 60 m ahead, 10 m to the right and 10 m up. Canvas
  // y runs down, so "above" is the sign -1. In the other two cases x is -60, which is behind, and
  // z picks the side.
  for (Case c : {Case{"ahead, a little right and above", {60, 50, -10}, true, 1, -1},
                 Case{"behind, on the left", {-60, 40, 20}, false, -1, 0},
                 Case{"behind, on the right", {-60, 40, -20}, false, 1, 0}}) {
    SCOPED_TRACE(c.name);
    enemy.transform().setPosition(c.enemyAt);
    // Two frames give the instruments time to follow the enemy to its new place.
    run(0.04f);
    EXPECT_EQ(hud.target(), &enemy) << "the nearest in range";
    EXPECT_EQ(hud.targetMarker->activeSelf(), c.inView);
    EXPECT_EQ(hud.offscreenArrow->activeSelf(), !c.inView);
    // A zero sign means that the axis is not checked. Otherwise the product is positive only if
    // the mark lies on the expected side: a mark at x = -200 with sign -1 gives 200.
    if (c.x != 0) {
      EXPECT_GT(hud.markPosition().x * c.x, 0);
    }
    if (c.y != 0) {
      EXPECT_GT(hud.markPosition().y * c.y, 0);
    }
    if (!c.inView) {
      // Off screen, the arrow keeps to its flat ellipse, clear of the HUD along the top and bottom.
      EXPECT_LE(std::fabs(hud.markPosition().y), hud.arrowRadiusY + 1e-3f);
      EXPECT_EQ(hud.offscreenArrow->getComponent<ui::Text>()->text, arrowIcon(hud.markPosition()));
    }
  }
  EXPECT_EQ(hud.altitudeLabel->getComponent<ui::Text>()->text, "40 m");
  EXPECT_EQ(hud.headingLabel->getComponent<ui::Text>()->text, "E 090");

  // Only the drone 2000 m away is left active. A null target shows both that an inactive enemy is
  // dropped and that the far one is out of range, and then neither mark may stay up.
  enemy.setActive(false);
  run(0.04f);
  EXPECT_EQ(hud.target(), nullptr);
  EXPECT_FALSE(hud.targetMarker->activeSelf());
  EXPECT_FALSE(hud.offscreenArrow->activeSelf());
}

// Eight icons share the circle, so each covers 22.5 degrees to either side of its direction. The
// last two cases are off axis: (0.2, -1) is about 11 degrees from up and (-1, -0.3) about 17
// degrees from left, so both snap to the straight icon.
TEST(FlightHudText, TheOffScreenArrowPointsTheNearestOfEightWays) {
  struct Case {
    Vec2 dir;  // on the canvas, y down
    const char* icon;
  };
  const Case cases[] = {{{0, -1}, "point-up"},         {{1, -1}, "point-up-right"}, {{1, 0}, "point-right"},
                        {{1, 1}, "point-down-right"},  {{0, 1}, "point-down"},      {{-1, 1}, "point-down-left"},
                        {{-1, 0}, "point-left"},       {{-1, -1}, "point-up-left"}, {{0.2f, -1}, "point-up"},
                        {{-1, -0.3f}, "point-left"}};
  for (const Case& c : cases) EXPECT_EQ(arrowIcon(c.dir), c.icon) << c.dir.x << ", " << c.dir.y;
}

// Speed is shown without its sign, while altitude keeps it. Headings wrap into 0 to 359 after
// rounding: -45 becomes 315, and 359.7 rounds to 360 and so reads 000. The letter is the nearest
// of eight points: 200 is 20 degrees from S, inside the 22.5 degree limit.
TEST(FlightHudText, ReadsAsThePlayerExpects) {
  EXPECT_EQ(speedText(123.4f), "123 km/h");
  EXPECT_EQ(speedText(-5.6f), "6 km/h");
  EXPECT_EQ(altitudeText(-2.4f), "-2 m");
  EXPECT_EQ(headingText(0), "N 000");
  EXPECT_EQ(headingText(-45), "NW 315");
  EXPECT_EQ(headingText(359.7f), "N 000");
  EXPECT_EQ(headingText(200), "S 200");
}

TEST_F(FlightTest, TheHudObjectIsFoundAndItsModeSwitchesWhatItShows) {
  SceneObject& canvas = scene().createObject("Canvas");
  SceneObject& hudObject = scene().createObject("FlightHud", &canvas);
  SceneObject& instruments = scene().createObject("Instruments", &hudObject);
  SceneObject& over = scene().createObject("GameOver", &hudObject);
  // Deactivated before the component is added, so the lookup below meets a HUD that has not been
  // active with it.
  hudObject.setActive(false);
  auto& hud = hudObject.addComponent<FlightHud>();
  hud.instruments = instruments;
  hud.gameOver = over;
  EXPECT_EQ(FlightHud::find(scene()), &hud) << "found while inactive too";
  hudObject.setActive(true);
  run(0.02f);
  EXPECT_TRUE(instruments.activeSelf());
  EXPECT_FALSE(over.activeSelf());
  // The two checks after this run without a frame, so setMode() must switch the panels within the
  // call.
  FlightHud::find(scene())->setMode(1);
  EXPECT_FALSE(instruments.activeSelf());
  EXPECT_TRUE(over.activeSelf());
  // Written as a plain field (by reflection, as the game does), it shows by the end of the frame.
  std::string error;
  ASSERT_TRUE(reflect::setField(hud, "mode", "0", error)) << error;
  run(0.02f);
  EXPECT_TRUE(instruments.activeSelf());
  EXPECT_FALSE(over.activeSelf());
}

TEST_F(FlightTest, AHardKnockHurtsAndASoftLandingDoesNot) {
  struct Case {
    const char* name;
    float speed;  // m/s straight down onto the ground
    bool hurts;
  };
  for (Case c : {Case{"soft landing", 5, false}, Case{"hard knock", 30, true}}) {
    SCOPED_TRACE(c.name);
    // Each case gets a new world, so no floor, body or damage count carries over. The floor and
    // aircraft have to be created after this call.
    reset();
    SceneObject& floor = ground();
    Aircraft a = aircraft({0, 3, 0});
    a.controller->setEnabled(false);
    auto& handler = a.object->addComponent<FlightCollisionHandler>();
    auto& damage = a.object->addComponent<Receiver>();
    // The fixture already turns gravity off and the controller is disabled, so without drag
    // nothing alters the speed set below while the body is in the air. At 30 m/s the 3 m drop
    // takes 0.1 s, or five frames.
    a.body->drag = 0;
    a.body->velocity = {0, -c.speed, 0};
    run(0.5f);
    // For the hard knock the count is exactly one, although the run goes on for many frames after
    // the contact.
    EXPECT_EQ(damage.hits, c.hurts ? 1 : 0);
    if (c.hurts) {
      // The damage is worked out from the speed at contact, which the solver may report slightly
      // off 30 m/s; the margin is twice damagePerSpeed.
      EXPECT_NEAR(damage.damage, handler.damageFor(c.speed), handler.damagePerSpeed * 2);
      EXPECT_EQ(damage.attacker.get(), &floor) << "what was struck is named as the attacker";
    }
  }
}

}  // namespace
}  // namespace mf::test
