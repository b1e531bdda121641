#include "engine/kits/minimap/minimap.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace mf {
namespace {

TEST(Minimap, CameraLooksDownOnTheTrackedBodyFromItsCorner) {
  World world;
  Scene& s = world.scene();
  SceneObject& robot = s.createObject("robot");
  SceneObject& car = s.createObject("car");
  SceneObject& map = s.createObject("minimap");
  map.addComponent<Camera>();
  Minimap& m = map.addComponent<Minimap>();
  world.screen() = {720, 720};  // square: the margins are equal fractions both ways
  m.setPlayer(robot);
  robot.transform().setPosition({5, 1, 7});
  car.transform().setPosition({-40, 0, 2});

  world.frame(0.02f);
  Camera& cam = *map.getComponent<Camera>();
  EXPECT_LT(distance(map.transform().position(), {5, 61, 7}), 1e-4f);
  EXPECT_LT(distance(map.transform().forward(), {0, -1, 0}), 1e-4f);
  EXPECT_NEAR(cam.viewportOrigin.x + cam.viewportSize.x, 1.0f - m.margin, 1e-5f);
  EXPECT_NEAR(cam.viewportOrigin.y + cam.viewportSize.y, 1.0f - m.margin, 1e-5f);
  EXPECT_FALSE(cam.audioListener);
  EXPECT_TRUE(cam.orthographic);

  for (Screen wide : {Screen{2520, 1080}, Screen{1024, 768}}) {
    world.screen() = wide;
    world.frame(0.02f);
    EXPECT_NEAR(cam.viewportSize.x * wide.width, cam.viewportSize.y * wide.height, 0.5f) << wide.width << ": square in pixels";
  }

  m.setPlayer(car);  // the body changed
  world.frame(0.02f);
  EXPECT_LT(distance(map.transform().position(), {-40, 60, 2}), 1e-4f);

  m.player = {};
  log::Capture capture;
  world.frame(0.02f);
  EXPECT_EQ(capture.lines().size(), 1u) << "an empty player reference ends the step with one line";
}

}  // namespace
}  // namespace mf
