/*
 * Checks how aircontrol turns wheel contact, speed and held buttons into airtime, spin correction,
 * nitro push, braking and camera zoom. Most tests build a rig, let it settle, set the state
 * directly and run a single fixed step, so the result belongs to that step. The afterControl
 * callbacks copy values right after aircontrol's own step, before the rest of the frame can change
 * them. Cases that call reset() build the rig anew and carry over only values they copied earlier.
 */
#include "movement/aircontrol.h"

#include <array>
#include <cmath>

#include "engine/reflect/binding.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "movement_fixture.h"

namespace mf::test {
namespace {

// The car held up by a pedestal under its belly, with a pad under each wheel that should touch
// the ground: the wheels without a pad hang in the air, the body stays level.
class AirTime : public MovementTest {
protected:
  CarRig onPads(const std::array<bool, 4>& pad) {  // FL, FR, RL, RR
    staticBox("Pedestal", {0, 0.1f, 0}, {1.0f, 0.6f, 2.0f});
    const Vec3 wheels[4] = {{-0.8f, 0, 1.35f}, {0.8f, 0, 1.35f}, {-0.8f, 0, -1.35f}, {0.8f, 0, -1.35f}};
    for (int i = 0; i < 4; ++i)
      if (pad[static_cast<std::size_t>(i)]) staticBox("Pad", wheels[i] + Vec3{0, -0.1f, 0}, {0.5f, 0.2f, 0.5f});
    return rig({0, 0.75f, 0});
  }
};

TEST_F(AirTime, GrowsOnlyWithAllFourWheelsUpAndResetsOnlyWithAllFourDown) {
  struct Case {
    std::array<bool, 4> pads;
    // Compared with tiresOnGround, which counts the wheels in the air despite its name: 0 with all
    // four pads, 4 with none.
    int off;
    float after;  // airtime after 10 frames from 0.3 s
  };
  const Case cases[] = {
      {{true, true, true, true}, 0, 0.0f},
      {{false, true, true, true}, 1, 0.3f},
      {{true, false, false, true}, 2, 0.3f},
      {{true, false, false, false}, 3, 0.3f},
      {{false, false, false, false}, 4, 0.3f + 10 * kFixedStep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.off << " wheel(s) off the ground");
    reset();
    CarRig r = onPads(c.pads);
    run(1);
    ASSERT_EQ(r.control->tiresOnGround, c.off);
    // A start above zero tells the three outcomes apart: growth by ten steps of 0.02 s gives 0.5,
    // one to three lifted wheels keep 0.3, and four on the ground give 0.
    r.control->airtime = 0.3f;
    run(10 * kFixedStep);
    EXPECT_EQ(r.control->tiresOnGround, c.off);
    EXPECT_NEAR(r.control->airtime, c.after, 1e-5f);
  }
}

// A boosted jump: past 0.5 s in the air the first step stops the spin once, and every step
// tips the nose a little.
TEST_F(MovementTest, LongBoostedJumpStopsTheSpinOnceAndNudgesThePitch) {
  struct Case {
    float airtime;
    bool corrected;
  };
  // The limit is passed only above 0.5, and it is compared with the airtime from before the step:
  // the first case has all wheels up, yet is not corrected.
  for (const Case& c : {Case{0.5f, false}, Case{0.5001f, true}}) {
    SCOPED_TRACE(testing::Message() << "airtime " << c.airtime);
    reset();
    CarRig r = rig({0, 200, 0});
    r.car.body->useGravity = false;
    Vec3 spin;
    Quat before, after;
    // Read here and not after run(), because the spin would go on to turn the car in the physics
    // step and hide the nudge.
    afterControl([&] {
      spin = r.car.body->angularVelocity;
      after = r.car.transform().rotation();
    });
    run(0.1f);
    ASSERT_EQ(r.control->tiresOnGround, 4);
    r.control->boost = true;
    r.control->airactive = true;
    r.control->airtime = c.airtime;
    r.car.body->angularVelocity = {0.5f, 0, 0};
    before = r.car.transform().rotation();
    run(kFixedStep);
    if (c.corrected) {
      EXPECT_EQ(spin, Vec3{});
      EXPECT_FALSE(r.control->airactive);
      // Adding 0.0025 to x of a nearly level rotation tips the nose by about twice that in
      // radians, 0.29 degrees, which is why the checks ask for more than 0.2.
      const Quat want = Quat{before.x + 0.0025f, before.y, before.z, before.w}.normalized();
      EXPECT_LT(angleBetween(after, want), 0.01f);
      EXPECT_GT(angleBetween(after, before), 0.2f);
      // Once: the next step keeps the new spin but still nudges.
      r.car.body->angularVelocity = {0.5f, 0, 0};
      before = r.car.transform().rotation();
      run(kFixedStep);
      EXPECT_NEAR(spin.x, 0.5f, 1e-3f);
      EXPECT_GT(angleBetween(after, before), 0.2f);
    } else {
      EXPECT_NEAR(spin.x, 0.5f, 1e-3f);
      EXPECT_TRUE(r.control->airactive);
      EXPECT_LT(angleBetween(after, before), 1e-3f);
    }
  }
}

TEST_F(MovementTest, NitroPushesUpTo200KmhAndNotAbove) {
  struct Case {
    float kmh;
    float boostamount;
  };
  CarRig r = rig({0, 0.8f, 0});
  ground();
  run(1);
  for (Case c : {Case{199, 25}, Case{200, 25}, Case{200.5f, 0}, Case{250, 0}, Case{200, 25}}) {
    SCOPED_TRACE(testing::Message() << c.kmh << " km/h");
    const float reported = setSpeedKmh(r.car, c.kmh);
    // The body's speed is kept in m/s, so the exact 200 could be lost in conversion and the case
    // would then miss the boundary.
    if (c.kmh == 200) {
      ASSERT_EQ(reported, 200) << "the boundary itself";
    }
    run(kFixedStep);
    EXPECT_EQ(r.control->boostamount, c.boostamount);
  }
}

TEST_F(MovementTest, NitroAcceleratesAlongTheCarsAxis) {
  ground();
  CarRig r = rig({0, 0.8f, 0});
  run(1);
  r.car.body->velocity = {0, 0, 20};
  r.control->boost = true;
  Vec3 pushed;
  run(kFixedStep);
  // Copied before reset(), which ends the first run; the second one without nitro gives the speed
  // the car would have had anyway, and 25 x 0.02 = 0.5 m/s must lie between them.
  pushed = r.car.body->velocity;
  reset();
  ground();
  CarRig plain = rig({0, 0.8f, 0});
  run(1);
  plain.car.body->velocity = {0, 0, 20};
  run(kFixedStep);
  // 25 m/s^2 over one step, whatever the mass.
  EXPECT_NEAR(pushed.z - plain.car.body->velocity.z, 25 * kFixedStep, 0.05f);
}

TEST_F(MovementTest, CutGasOnlyAtFullBrakeAbove60) {
  struct Case {
    float brake, kmh;
    bool cut;
  };
  // Full means exactly 1, so 0.99 leaves the gas on even at 120, and 60 km/h itself does not count
  // as above 60.
  const Case cases[] = {{1, 61, true}, {1, 120, true}, {1, 60, false}, {0.99f, 120, false}, {0, 120, false}};
  ground();
  CarRig r = rig({0, 0.8f, 0});
  bool cut = false;
  afterControl([&] { cut = r.car.controller->cutGas; });
  run(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "brake " << c.brake << " at " << c.kmh << " km/h");
    r.car.controller->brake = c.brake;
    setSpeedKmh(r.car, c.kmh);
    run(kFixedStep);
    EXPECT_EQ(cut, c.cut);
  }
}

// The chase camera backs off 0.05 a frame while nitro runs, and comes back in after it, each
// stopping on its first step past the limit: out just past 15, in just below 12.
TEST_F(MovementTest, ZoomStepsOutPast15AndInBelow12) {
  // Steps are taken while the distance is at most 15, so 15.0 goes to 15.05 and 20 stays put; from
  // 6.5 it takes about 170 steps, well within the 250 of run(5).
  for (float from : {6.5f, 14.98f, 15.0f, 20.0f}) {
    SCOPED_TRACE(testing::Message() << "from " << from);
    reset();
    CarRig r = rig({0, 0.8f, 0});
    ground();
    r.camera->distance = from;
    run(kFixedStep);
    r.control->Spdup();
    EXPECT_TRUE(r.sound->isPlaying());
    EXPECT_TRUE(r.flame->activeSelf());
    EXPECT_EQ(r.control->cameradistance, from);
    run(kFixedStep);
    if (from <= 15) {
      EXPECT_NEAR(r.camera->distance, from + 0.05f, 1e-5f) << "one step a frame";
      run(5);
      EXPECT_GT(r.control->temp, 15);
      EXPECT_LE(r.control->temp - 0.05f, 15 + 1e-4f);
    } else {
      EXPECT_EQ(r.camera->distance, from) << "already past the limit";
    }
    EXPECT_EQ(r.camera->distance, r.control->temp);
    r.control->Spdup1();
    EXPECT_FALSE(r.sound->isPlaying());
    EXPECT_FALSE(r.flame->activeSelf());
    run(10);
    EXPECT_LT(r.camera->distance, 12);
    EXPECT_GE(r.camera->distance + 0.05f, 12 - 1e-4f);
    EXPECT_EQ(r.camera->distance, r.control->temp);
  }
  // From exactly 12, zooming in still takes one step.
  reset();
  CarRig r = rig({0, 0.8f, 0});
  r.camera->distance = 12;
  r.control->Spdup();
  r.control->Spdup1();
  // Both calls come before a frame, so the zoom in starts at 12, which still counts: one step to
  // 11.95 and then it stops, though a second has frames for many more.
  run(1);
  EXPECT_NEAR(r.camera->distance, 11.95f, 1e-5f);
}

TEST_F(MovementTest, DelayedReleaseTurnsNitroOffHalfASecondLater) {
  ground();
  CarRig r = rig({0, 0.8f, 0});
  run(kFixedStep);
  r.control->Spdup();
  r.control->Spdup2();
  // The two runs lie on either side of the delay, 0.48 s and 0.52 s after the release.
  run(0.48f);
  EXPECT_TRUE(r.control->boost);
  run(0.04f);
  EXPECT_FALSE(r.control->boost);
  EXPECT_FALSE(r.flame->activeSelf());
}

// The brake pulls the velocity toward the car's unit forward vector, but only while driving
// forward; the clutch handling runs either way.
TEST_F(MovementTest, BrakeDampsOnlyWhenDrivingForward) {
  struct Case {
    int direction;
    float kmh;
    float afterZ;  // m/s, just after aircontrol's step
    float clutch;
  };
  // 72 km/h is 20 m/s, and braking moves it a tenth of the way to 1 m/s: 20 - 1.9 = 18.1.
  const float v = 20;
  const Case cases[] = {
      {1, 72, v + (1 - v) * 0.1f, 0},  // k = 0.02 s x 5 per second
      {-1, 72, v, 0},
      {-1, 5, 5 / 3.6f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.direction << " at " << c.kmh << " km/h");
    reset();
    ground();
    CarRig r = rig({0, 0.8f, 0});
    Vec3 velocity;
    // A value no case expects, so a callback that never ran would fail the check.
    float clutch = -1;
    afterControl([&] {
      velocity = r.car.body->velocity;
      clutch = r.car.controller->clutch;
    });
    run(1);
    r.control->Spddown();
    r.car.controller->direction = c.direction;
    r.car.body->velocity = {0, 0, c.kmh / 3.6f};
    run(kFixedStep);
    EXPECT_NEAR(velocity.z, c.afterZ, 1e-3f);
    EXPECT_NEAR(velocity.x, 0, 1e-3f);
    EXPECT_EQ(clutch, c.clutch);
    r.control->Spddown1();
    r.car.body->velocity = {0, 0, c.kmh / 3.6f};
    run(kFixedStep);
    EXPECT_NEAR(velocity.z, c.kmh / 3.6f, 1e-3f) << "released";
  }
}

// The nitro and brake buttons act while held: pointer down and up on screen, and the same
// through their keys.
TEST_F(MovementTest, NitroAndBrakeButtonsActWhileHeldOnScreenAndOnKeys) {
  ground();
  CarRig r = rig({0, 0.8f, 0});
  SceneObject& canvas = scene().createObject("Canvas");
  canvas.addComponent<ui::RectTransform>();
  canvas.addComponent<ui::Canvas>();
  // Builds a button whose pointer and key events call aircontrol by method name; the binding is
  // prepared from the name first and then aimed at the object that holds the component.
  auto held = [&](const char* name, const char* key, const char* down, const char* up) -> ui::EventTrigger& {
    SceneObject& o = scene().createObject(name, &canvas);
    o.addComponent<ui::RectTransform>();
    o.addComponent<ui::Image>();
    auto& t = o.addComponent<ui::EventTrigger>();
    t.key = key;
    for (auto [list, method] : {std::pair{&t.onPointerDown, down}, std::pair{&t.onPointerUp, up}}) {
      Binding b;
      std::string error;
      EXPECT_TRUE(reflect::prepareBinding(method, false, "", b, error)) << error;
      b.target = Ref<SceneObject>(r.control->object());
      list->push_back(b);
    }
    return t;
  };
  ui::EventTrigger& nitro = held("NitroButton", "N", "aircontrol.Spdup", "aircontrol.Spdup1");
  ui::EventTrigger& brake = held("BrakeButton", "Space", "aircontrol.Spddown", "aircontrol.Spddown1");
  run(kFixedStep);
  ui::UiSystem& ui = *ui::UiSystem::of(world());

  ui.press(nitro, 1);
  run(0.2f);
  EXPECT_TRUE(r.control->boost);
  EXPECT_TRUE(r.flame->activeSelf());
  EXPECT_GT(r.car.controller->speedKmh(), 1) << "the nitro drives the car from a standstill";
  ui.release(nitro, 1);
  run(kFixedStep);
  EXPECT_FALSE(r.control->boost);

  input().push({ui::InputEventType::KeyDown, "N", 0, {}});
  run(kFixedStep);
  EXPECT_TRUE(r.control->boost);
  input().push({ui::InputEventType::KeyUp, "N", 0, {}});
  run(kFixedStep);
  EXPECT_FALSE(r.control->boost);

  ui.press(brake, 2);
  run(kFixedStep);
  EXPECT_TRUE(r.control->brake);
  ui.release(brake, 2);
  // Pointer released and key pressed with no step between, so the brake passes from one to the
  // other and must still be on after the step.
  input().push({ui::InputEventType::KeyDown, "Space", 0, {}});
  run(kFixedStep);
  EXPECT_TRUE(r.control->brake);
  input().push({ui::InputEventType::KeyUp, "Space", 0, {}});
  run(kFixedStep);
  EXPECT_FALSE(r.control->brake);
}

TEST_F(MovementTest, FindsTheLastNitroFlameBelowTheCarAndPublishesItself) {
  Car c = car("Car", {0, 0.8f, 0});
  // Only the flames get the tag; of the two, the later child is the one found.
  for (const char* name : {"Flame1", "Smoke", "Flame2"}) {
    SceneObject& o = scene().createObject(name, c.object);
    if (name[0] == 'F') o.setTag("nitroparticle");
  }
  SceneObject& controls = scene().createObject("CarControls");
  // Inactive until Car is set, because the search for the flame runs when the object is switched
  // on.
  controls.setActive(false);
  auto& control = controls.addComponent<aircontrol>();
  control.Car = *c.object;
  controls.setActive(true);
  EXPECT_EQ(control.carnitro->name(), "Flame2");
  EXPECT_EQ(aircontrol::ins.get(), &control);
}

}  // namespace
}  // namespace mf::test
