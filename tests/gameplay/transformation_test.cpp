/*
 * Plays the changes from one player body to another in the real gameplay scene, and checks the
 * start of a transformation1 component alone in an empty world. The scene tests enter a level,
 * start its mission, ask the level manager for a change and then step time forward, reading which
 * objects are active at chosen moments. The moments are sums of the run calls, so altering one run
 * shifts the checks after it.
 */
#include "engine/anim/animator.h"
#include "engine/anim/legacy_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "gameplay/transformation1.h"
#include "gameplay_fixture.h"

namespace gameplay_test {
namespace {

TEST_F(GameplayScene, TheEffectPlaysItsPartsAndResetsWhenSwitchedOff) {
  enter(2);
  startMission();
  manager().RobotoTiger();
  mf::SceneObject& fx = at("/Player/RobotToTiger");
  EXPECT_TRUE(fx.activeSelf());
  EXPECT_TRUE(fx.getComponent<mf::LegacyAnimation>()->enabled());
  run(0.2f);
  // The event that shows the burst falls between about 0.2 and 0.4 s into the effect, so this
  // check and the next one bracket it.
  EXPECT_FALSE(active("/Player/RobotToTiger/Burst"));
  run(0.2f);  // the animation's event has called newtransform
  EXPECT_TRUE(active("/Player/RobotToTiger/Burst"));
  EXPECT_FALSE(active("/Player/RobotToTiger/Sparks"));
  run(1.0f);
  EXPECT_TRUE(active("/Player/RobotToTiger/Sparks"));
  EXPECT_EQ(at("/Player/RobotToTiger/NewForm").getComponent<mf::Animator>()->currentStateName(), "animal");
  run(1.4f);  // part-way through the shrinking of the old form
  EXPECT_LT(at("/Player/RobotToTiger/OldForm").transform().localScale().x, 1.0f);

  fx.setActive(false);
  // The parts' own flags are read here because their parent is off: a check through the hierarchy
  // would be false even if the parts had not been reset.
  EXPECT_FALSE(at("/Player/RobotToTiger/Burst").activeSelf());
  EXPECT_FALSE(at("/Player/RobotToTiger/Sparks").activeSelf());
  EXPECT_FALSE(fx.getComponent<mf::LegacyAnimation>()->enabled());
  EXPECT_EQ(at("/Player/RobotToTiger/OldForm").transform().localScale(), mf::Vec3::one());
  EXPECT_EQ(at("/Player/RobotToTiger/NewForm").transform().localScale(), mf::Vec3::zero());

  // The next change through it starts from the beginning.
  fx.setActive(true);
  run(0.2f);
  EXPECT_FALSE(active("/Player/RobotToTiger/Burst"));
  run(0.2f);
  EXPECT_TRUE(active("/Player/RobotToTiger/Burst"));
}

TEST_F(GameplayScene, DuringAChangeOnlyTheEffectShows) {
  enter(2);
  startMission();
  manager().RobotoTiger();
  run(4.9f);
  for (const char* body : {"Robot", "Tiger", "Car", "FlyingCar"}) {
    EXPECT_FALSE(active(std::string("/Player/") + body)) << body;
    EXPECT_FALSE(active(std::string("/CameraRigs/") + body + "Cam")) << body;
    EXPECT_FALSE(active(std::string("/Canvas/HUD/Controls/") + body + "Controls")) << body;
  }
  // After 4.9 s the change is still running, so the manager must still name the old body as the
  // current one.
  EXPECT_EQ(manager().i, 0);
  EXPECT_EQ(manager().currentplayer.get(), &at("/Player/Robot"));
  EXPECT_TRUE(active("/Player/RobotToTiger"));
}

TEST_F(GameplayScene, EachChangeIsShownWhereTheBodyStandsNotFromAFixedCamera) {
  struct Case {
    int level;
    void (levelmanager_KT::*change)();
    const char* effect;
  };
  for (Case c : {Case{2, &levelmanager_KT::RobotoTiger, "/Player/RobotToTiger"},
                 Case{2, &levelmanager_KT::RobotoCar, "/Player/RobotToCar"},
                 Case{1, &levelmanager_KT::TigertoRobot, "/Player/TigerToRobot"},
                 Case{3, &levelmanager_KT::CartoRobot, "/Player/CarToRobot"}}) {
    enter(c.level);
    startMission();
    mf::SceneObject& body = *manager().currentplayer;
    // The position is copied before the change starts, so the distance below is measured from
    // where the body stood at that moment.
    const mf::Vec3 stood = body.transform().position();
    (manager().*c.change)();
    run(0.5f);
    // The one camera that renders the change is the effect's own, a few metres from the body.
    const mf::Camera* seen = nullptr;
    // Orthographic cameras are passed over. Should several perspective cameras be active, the last
    // in the list is the one compared with the effect's own.
    for (const mf::Camera* cam : mf::Camera::activeCameras(world.scene()))
      if (!cam->orthographic) seen = cam;
    ASSERT_TRUE(seen) << c.effect;
    EXPECT_EQ(&seen->object(), &at(std::string(c.effect) + "/EffectCam")) << c.effect;
    EXPECT_LT(mf::distance(seen->transform().position(), stood), 12.0f) << c.effect;
    EXPECT_TRUE(at(c.effect).getComponent<mf::AudioSource>()->isPlaying()) << c.effect << ": the change is heard";
  }
}

// The tables are filled before the first frame, which is when the third is set from the first; the
// second must keep its own value.
TEST(Transformation1, TheThirdTableStartsAsTheFirst) {
  mf::World world;
  auto& tables = world.scene().createObject("Tables").addComponent<transformation1>();
  tables.i = {4, 5, 6};
  tables.j = {1};
  world.frame(kFrame);
  EXPECT_EQ(tables.k, (mf::List<int>{4, 5, 6}));
  EXPECT_EQ(tables.j, (mf::List<int>{1}));
}

}  // namespace
}  // namespace gameplay_test
