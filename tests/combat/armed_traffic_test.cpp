// The gang cars of the levels whose story has them: town cars of the traffic with a roof gun that
// fires at the player's body once it is within range, and only then.
#include "combat_fixture.h"
#include "engine/kits/launcher/launcher.h"

namespace combat_test {
namespace {

class ArmedTraffic : public gameplay_test::GameplayScene {
protected:
  void SetUp() override {
    enter(37);
    startMission();
  }
};

TEST_F(ArmedTraffic, AGangCarDrivesItsLaneAndFiresAtTheRobotOnlyWithinRange) {
  mf::SceneObject& car = at("/Level37/GangCars/GangCar1");
  auto& gun = *at("/Level37/GangCars/GangCar1/Turret/Gun").getComponent<mf::Launcher>();
  mf::SceneObject& robot = at("/Player/Robot");
  ASSERT_TRUE(car.activeInHierarchy());
  // Far away (the start is over 60 m from the block it circles): it drives on and holds fire.
  robot.transform().setPosition({60, 0, -40});
  run(1.5f);  // the shots it had asked for at the start pose are gone
  const mf::Vec3 from = car.transform().position();
  const int fired = gun.shotsFired();
  run(3);
  EXPECT_GT(mf::distance(car.transform().position(), from), 5.0f) << "it drives its lane";
  EXPECT_EQ(gun.shotsFired(), fired);
  // In the open square beside its block, in sight and in range.
  robot.transform().setPosition({-30, 0, 24});
  const int before = DamageManager::playerHP;
  run(6);
  EXPECT_GT(gun.shotsFired(), fired);
  EXPECT_LT(DamageManager::playerHP, before) << "its rounds hurt the robot";
}

}  // namespace
}  // namespace combat_test
