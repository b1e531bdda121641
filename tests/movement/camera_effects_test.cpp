/*
 * Steps a scene by fixed frames and checks the transforms, camera lists and active flags that a
 * sliding showcase camera, a following camera, a cockpit camera list and a body swap leave behind.
 * The objects are built by hand and their references set before the first frame that uses them.
 * Timed effects are checked shortly before and after the moment they should finish.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/kits/flight/camera_switcher.h"
#include "engine/kits/flight/hud_indicator.h"
#include "engine/kits/flight/player_controller.h"
#include "movement/PlayerManager.h"
#include "movement/R_cam.h"
#include "movement/cammove.h"
#include "movement/newanim1.h"
#include "movement_fixture.h"

namespace mf::test {
namespace {

// Three vehicles side by side; the showcase starts on the first and each press slides on to the
// next, back to the first after the last, at constant speed along x only.
TEST_F(MovementTest, CammoveVisitsTheVehiclesInTurnStartingWithTheFirst) {
  SceneObject& stand = scene().createObject("Stand");
  SceneObject& cam = scene().createObject("Cam", &stand);
  cam.transform().setLocalPosition({0, 2, -6});
  auto& show = stand.addComponent<cammove>();
  show.mCam = cam;
  for (float x : {-4.0f, 3.0f, 10.0f}) {
    SceneObject& v = scene().createObject("Vehicle", &stand);
    v.transform().setLocalPosition({x, 0, 1});
    show.trucks.push_back(v);
  }
  stand.transform().setPosition({100, 0, 0});  // local x is what counts
  run(0.52f);
  EXPECT_NEAR(cam.transform().localPosition().x, -4, 1e-3f);
  // The slide to the first vehicle already counts as a visit, so the index points at the second
  // one before any press.
  EXPECT_EQ(show.nextIndex(), 1);
  float from = -4;
  for (float to : {3.0f, 10.0f, -4.0f, 3.0f}) {
    show.movingCam();
    run(0.26f);
    // 0.26 s is 0.52 of a slide lasting half a second, so the first leg is expected near -4 + 7 x
    // 0.52 = -0.36.
    EXPECT_NEAR(cam.transform().localPosition().x, from + (to - from) * 0.52f, 0.3f) << "linear";
    run(0.26f);
    const Vec3 p = cam.transform().localPosition();
    EXPECT_NEAR(p.x, to, 1e-3f);
    EXPECT_EQ(p.y, 2);
    EXPECT_EQ(p.z, -6);
    from = to;
  }
  // From index 1, four presses lead through 2, 0 and 1 to 2, so the wrap happens inside the loop.
  EXPECT_EQ(show.nextIndex(), 2);
}

TEST_F(MovementTest, RCamKeepsTheOffsetTakenAtStart) {
  SceneObject& player = scene().createObject("Player");
  player.transform().setPosition({1, 0, 5});
  SceneObject& cam = scene().createObject("Cam");
  cam.transform().setPosition({4, 6, -2});
  cam.addComponent<R_cam>().player = player;
  run(kFixedStep);
  // Moving the player after the start shows that the offset is not taken again: it stays (4, 6,
  // -2) - (1, 0, 5) = (3, 6, -7).
  player.transform().setPosition({50, 0, 50});
  run(kFixedStep);
  const Vec3 o = cam.getComponent<R_cam>()->startOffset();
  EXPECT_EQ(o.x, 3);
  EXPECT_EQ(o.y, 6);
  EXPECT_EQ(o.z, -7);
}

TEST_F(MovementTest, PlayerManagerAppendsTheSetCockpitCamerasInOrder) {
  SceneObject& rig = scene().createObject("FlyingCarCam");
  SceneObject& chase = scene().createObject("Chase", &rig);
  auto& sw = rig.addComponent<CameraSwitcher>();
  sw.views = {Ref<SceneObject>(chase)};
  rig.setActive(false);  // the rig may be off when the aircraft starts

  SceneObject& plane = scene().createObject("FlyingCar");
  // The aircraft stays off until its camera list is filled. The two references checked right after
  // it is switched on must therefore come from activation alone, with no frame in between.
  plane.setActive(false);
  SceneObject& front = scene().createObject("Front", &plane);
  SceneObject& back = scene().createObject("Back", &plane);
  auto& pilot = plane.addComponent<FlightPlayerController>();
  auto& hud = plane.addComponent<HudIndicator>();
  // The empty middle entry must leave no gap: one chase view and two set cameras make three.
  hud.cockpitCameras = {Ref<SceneObject>(front), Ref<SceneObject>(), Ref<SceneObject>(back)};
  auto& manager = plane.addComponent<PlayerManager>();
  plane.setActive(true);
  EXPECT_EQ(manager.Indicate.get(), &hud);
  EXPECT_EQ(manager.PlayerControl.get(), &pilot);
  run(kFixedStep);
  ASSERT_EQ(sw.views.size(), 3u);
  EXPECT_EQ(sw.views[1].get(), &front);
  EXPECT_EQ(sw.views[2].get(), &back);

  // An empty array appends nothing.
  SceneObject& other = scene().createObject("Other");
  other.addComponent<HudIndicator>();
  other.addComponent<PlayerManager>();
  run(kFixedStep);
  EXPECT_EQ(sw.views.size(), 3u);
}

TEST_F(MovementTest, Newanim1StandsLevelAndPutsTheNewBodyInItsPlace) {
  SceneObject& model = scene().createObject("Hatchling");
  model.transform().setPositionAndRotation({3, 1, 7}, Quat::fromEulerDegrees(30, 120, -40));
  SceneObject& body = scene().createObject("Tiger");
  body.setActive(false);
  auto& hatch = model.addComponent<newanim1>();
  hatch.newobj = body;
  run(kFixedStep);
  const Quat q = model.transform().rotation();
  // A unit quaternion's w is the cosine of half its angle. The absolute value treats q and -q as
  // the same rotation, and the cap at 1 keeps a rounding excess from turning acos into NaN.
  const float angle = 2 * std::acos(std::min(1.0f, std::fabs(q.w))) * kRadToDeg;
  EXPECT_LT(angle, 1.0f) << "within a degree of the world's axes after one frame";

  hatch.newtrans();  // the animation's cue
  EXPECT_TRUE(body.activeSelf());
  EXPECT_EQ(body.transform().position().x, 3);
  EXPECT_EQ(body.transform().position().z, 7);
  EXPECT_EQ(body.transform().rotation(), model.transform().rotation());
  run(1.9f);
  EXPECT_TRUE(model.activeSelf()) << "both shown for two seconds";
  run(0.2f);
  EXPECT_FALSE(model.activeSelf());
  EXPECT_TRUE(body.activeSelf());
}

}  // namespace
}  // namespace mf::test
