/*
 * Checks where a chase camera comes to rest behind a car, and how it gets there when the car, the
 * target or the camera's own settings change. Without an explicit target it follows the scene's
 * active vehicle. The expected resting place is computed from the camera's distance and height
 * fields, so it moves along when a test changes them.
 */
#include "engine/kits/vehicle/chase_camera.h"

#include "engine/reflect/registry.h"
#include "vehicle_fixture.h"

namespace mf::test {
namespace {

class ChaseCameraTest : public VehicleTest {
protected:
  ChaseCamera& rig(const std::string& name = "Rig") {
    SceneObject& o = scene().createObject(name);
    return o.addComponent<ChaseCamera>();
  }
  // Where the rig should settle behind a car heading along `forward` on flat ground.
  static Vec3 behind(const Car& c, const ChaseCamera& cam, Vec3 forward) {
    // Takes no account of lag or of the body's pitch, so it fits a car that is standing still on
    // level ground.
    return c.position() - forward * cam.distance + Vec3::up() * cam.height;
  }
};

TEST_F(ChaseCameraTest, FollowsTheActiveVehicleFromBehindAndLooksAtIt) {
  ground();
  Car a = car("A", {0, 0.75f, 0});
  a.controller->useInputAxes = false;
  ChaseCamera& cam = rig();
  // The rig was created at the origin and is in place after 0.1 s: its first placement is not
  // eased like the later move to car B.
  run(0.1f);
  EXPECT_LT(distance(cam.transform().position(), behind(a, cam, Vec3::forward())), 0.05f);
  const Vec3 look = (a.position() + Vec3::up() * cam.lookHeight - cam.transform().position()).normalized();
  EXPECT_GT(dot(cam.transform().forward(), look), 0.999f);

  // A second car takes the player: the rig eases over to it.
  Car b = car("B", {20, 0.75f, 0}, Quat::angleAxis(90, Vec3::up()));
  // B is turned 90 degrees about the up axis and heads along +x, which is why its resting place
  // below uses Vec3::right().
  b.controller->useInputAxes = false;
  run(0.02f);
  EXPECT_GT(distance(cam.transform().position(), behind(b, cam, Vec3::right())), 5);  // no jump
  run(3);
  EXPECT_LT(distance(cam.transform().position(), behind(b, cam, Vec3::right())), 0.05f);
  cam.target = a.object;  // an explicit target wins
  run(3);
  EXPECT_LT(distance(cam.transform().position(), behind(a, cam, Vec3::forward())), 0.05f);
}

TEST_F(ChaseCameraTest, DistanceAndHeightChangeAtRunTimeSmoothly) {
  ground();
  Car c = car("Car", {0, 0.75f, 0});
  c.controller->useInputAxes = false;
  ChaseCamera& cam = rig();
  run(0.5f);
  cam.distance = 15;
  cam.height = 4;
  run(0.02f);
  const float d = distance(cam.transform().position(), c.position());
  EXPECT_LT(d, 10);  // still on its way
  run(3);
  EXPECT_LT(distance(cam.transform().position(), behind(c, cam, Vec3::forward())), 0.05f);
}

TEST_F(ChaseCameraTest, KeepsUpWithAFastCar) {
  ground();
  Car c = car("Car", {0, 0.75f, 0});
  c.controller->useInputAxes = false;
  ChaseCamera& cam = rig();
  run(0.5f);
  // 150 km/h is about 41.7 m/s. A camera trailing by 0.2 s would fall back about 8.3 m, already
  // more than the 8 m allowed below on top of its set distance.
  c.body->velocity = {0, 0, 150 / 3.6f};
  float worst = 0;
  run(3, [&](int) {
    c.controller->throttle = 1;
    worst = std::max(worst, distance(cam.transform().position(), c.position()));
  });
  EXPECT_LT(worst, cam.distance + 8);
  EXPECT_LT(cam.transform().position().z, c.position().z);  // behind it
}

TEST_F(ChaseCameraTest, OneSharedRig) {
  EXPECT_EQ(ChaseCamera::main(scene()), nullptr);
  ChaseCamera& first = rig("First");
  ChaseCamera& second = rig("Second");
  // The newer rig is the main one, and when it is disabled the earlier rig takes over again.
  EXPECT_EQ(ChaseCamera::main(scene()), &second);
  second.setEnabled(false);
  EXPECT_EQ(ChaseCamera::main(scene()), &first);
  EXPECT_NE(reflect::findType("ChaseCamera"), nullptr);
  run(0.1f);  // no vehicle: the rig stays where it is
  EXPECT_EQ(first.transform().position(), Vec3::zero());
}

}  // namespace
}  // namespace mf::test
