#include "movement/speedup.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "movement_fixture.h"

namespace mf::test {
namespace {

// A floating body with `speedup`: no gravity, nothing in the way, so only speedup moves it.
class SpeedUp : public MovementTest {
protected:
  speedup& body(Quat rotation = Quat::identity()) {
    SceneObject& o = scene().createObject("Glider");
    o.transform().setRotation(rotation);
    o.addComponent<SphereCollider>();
    rb = &o.addComponent<Rigidbody>();
    rb->useGravity = false;
    rb->angularDrag = 0;
    return o.addComponent<speedup>();
  }
  Rigidbody* rb = nullptr;
};

TEST_F(SpeedUp, DrivesAlongItsOwnForwardAxisTowardSpeedPlusTheEasedSpeed) {
  speedup& s = body(Quat::fromEulerDegrees(0, 90, 0));  // facing +X
  run(kFixedStep);  // it starts after the frame's fixed steps
  ASSERT_EQ(rb->velocity, Vec3{});
  run(kFixedStep);
  // One step from rest: k = 0.02 x 5, target (50 + 10) along +X.
  EXPECT_NEAR(rb->velocity.x, 6, 1e-3f);
  EXPECT_NEAR(rb->velocity.z, 0, 1e-3f);
  EXPECT_NEAR(s.MoveSpeed, 10 + 40 * 0.02f, 1e-4f);
  run(20);
  EXPECT_NEAR(s.MoveSpeed, 50, 0.1f);
  EXPECT_NEAR(rb->velocity.x, 100, 0.2f);
}

TEST_F(SpeedUp, SpeedUppEasesTowardSpeedMaxByTenTimesDeltaPerSecond) {
  struct Case {
    float delta;
    float after;  // from 10, with a frame of 0.02 s: factor delta x 0.2
  };
  for (Case c : {Case{0, 10}, Case{-3, 10}, Case{1, 10 + 50 * 0.2f}, Case{5, 60}, Case{50, 60}}) {
    SCOPED_TRACE(testing::Message() << "delta " << c.delta);
    reset();
    speedup& s = body();
    run(kFixedStep);
    s.MoveSpeed = 10;
    s.SpeedUpp(c.delta);
    EXPECT_NEAR(s.MoveSpeed, c.after, 1e-4f);
  }
}

// Held boost speeds up the easing frame by frame and reaches SpeedMax on the sixth frame; held
// brake from a count of 0 eases by nothing, so only the per-step easing toward Speed is left.
TEST_F(SpeedUp, HeldBoostReachesSpeedMaxInFewFramesAndHeldBrakeLeavesItAlone) {
  speedup& s = body();
  run(kFixedStep);
  s.Spdup();
  run(5 * kFixedStep);
  EXPECT_LT(s.MoveSpeed, 60);
  run(kFixedStep);
  EXPECT_FLOAT_EQ(s.MoveSpeed, 60);
  EXPECT_EQ(s.boostspeed, 6);

  s.Spdup1();
  EXPECT_EQ(s.boostspeed, 0);
  s.Spddown();
  float m = s.MoveSpeed;
  for (int frame = 0; frame < 3; ++frame) {
    run(kFixedStep);
    m = lerp(m, 50, kFixedStep);
    EXPECT_NEAR(s.MoveSpeed, m, 1e-4f);
  }
  EXPECT_EQ(s.boostspeed, -3);
  s.Spddown1();
  EXPECT_FALSE(s.brake);
  EXPECT_EQ(s.boostspeed, 0);
}

}  // namespace
}  // namespace mf::test
