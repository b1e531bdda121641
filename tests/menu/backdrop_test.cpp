// The 3D scene behind the menus: the city at dusk, the robot turning on its stand, and in the shop
// the display of the item on show in its place.
#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "menu/gunselection.h"
#include "menu_fixture.h"

namespace menu::test {
namespace {

class Backdrop : public MenuScene {};

TEST_F(Backdrop, TheRobotTurnsOnItsStandAndTheShopsShowcaseTurnsItsItem) {
  const std::string item = "/Canvas/ShopPanel/Showcase/Camera/Item/";
  MenuScene::open();
  frame();
  EXPECT_TRUE(active("/Backdrop/Stand/Robot/robot/hips"));
  EXPECT_EQ(get<mf::Animator>("/Backdrop/Stand/Robot").currentStateName(), "move");
  const mf::Quat before = at("/Backdrop/Stand").transform().rotation();
  for (int i = 0; i < 50; ++i) frame();
  EXPECT_GT(mf::angleBetween(before, at("/Backdrop/Stand").transform().rotation()), 5.0f);

  click("/Canvas/MainPanel/Play");
  frame();
  frame();
  EXPECT_FALSE(active("/Backdrop/Stand")) << "the shop's specs take the robot's side";
  EXPECT_TRUE(active(item + "Gun0/Tiger/Coat/tiger/body"));
  get<gunselection>("/Canvas/ShopPanel").right();
  frame();
  EXPECT_FALSE(active(item + "Gun0"));
  EXPECT_TRUE(active(item + "Gun1/Tiger/Coat/tiger/body"));
  const mf::Quat tiger = at(item + "Gun1/Tiger").transform().rotation();
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_GT(mf::angleBetween(tiger, at(item + "Gun1/Tiger").transform().rotation()), 2.0f) << "the item turns";

  click("/Canvas/Back");
  frame();
  frame();
  EXPECT_TRUE(active("/Backdrop/Stand/Robot"));
}

TEST_F(Backdrop, TheMenuIsLitAtDusk) {
  MenuScene::open();
  frame();
  const mf::render::Lighting& l = world.scene().service<mf::render::RenderSettings>().lighting;
  // A warm, low sun under a sky darker at the top than at the horizon.
  EXPECT_GT(l.skyHorizon.r, l.skyTop.r + 0.3f);
  EXPECT_GT(l.sunColor.r, l.sunColor.b + 0.3f);
  EXPECT_GT(l.sunDirection.normalized().y, -0.5f) << "low in the sky";
}

}  // namespace
}  // namespace menu::test
