/*
 * Checks where the minimap camera stands in the world and which part of the screen it draws to,
 * first with a plain margin and then with a UI frame to fill. Settings and positions are changed
 * first and read back after world.frame(), since the map follows them during the step.
 */
#include "engine/kits/minimap/minimap.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"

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
  // The camera keeps 60 m above the body rather than at a fixed height: the robot at y = 1 gives
  // 61, and the car at y = 0 gives 60 further down.
  EXPECT_LT(distance(map.transform().position(), {5, 61, 7}), 1e-4f);
  EXPECT_LT(distance(map.transform().forward(), {0, -1, 0}), 1e-4f);
  // Origin plus size is the right edge here and the top edge in the next check, both one margin in
  // from the screen's corner.
  EXPECT_NEAR(cam.viewportOrigin.x + cam.viewportSize.x, 1.0f - m.margin, 1e-5f);
  EXPECT_NEAR(cam.viewportOrigin.y + cam.viewportSize.y, 1.0f - m.margin, 1e-5f);
  EXPECT_FALSE(cam.audioListener);
  EXPECT_TRUE(cam.orthographic);

  for (Screen wide : {Screen{2520, 1080}, Screen{1024, 768}}) {
    world.screen() = wide;
    world.frame(0.02f);
    // The viewport is held in fractions of the screen, so each side is multiplied by its own
    // screen dimension before comparing, to within half a pixel.
    EXPECT_NEAR(cam.viewportSize.x * wide.width, cam.viewportSize.y * wide.height, 0.5f) << wide.width << ": square in pixels";
  }

  m.setPlayer(car);  // the body changed
  world.frame(0.02f);
  EXPECT_LT(distance(map.transform().position(), {-40, 60, 2}), 1e-4f);

  m.player = {};
  // Capturing starts only now, so the count covers just the one frame without a player.
  log::Capture capture;
  world.frame(0.02f);
  EXPECT_EQ(capture.lines().size(), 1u) << "an empty player reference ends the step with one line";
}

TEST(Minimap, FillsItsFrameInTheHudsSafeAreaOnAWideScreen) {
  World world;
  Scene& s = world.scene();
  SceneObject& canvas = s.createObject("Canvas");
  canvas.addComponent<ui::Canvas>();
  canvas.addComponent<ui::RectTransform>();
  SceneObject& hud = s.createObject("HUD", &canvas);
  auto& safe = hud.addComponent<ui::RectTransform>();
  hud.addComponent<ui::SafeArea>();
  SceneObject& frame = s.createObject("Frame", &hud);
  auto& rt = frame.addComponent<ui::RectTransform>();
  // With anchor and pivot both at that corner, the offset below puts the frame's right edge 24
  // units in from the HUD's and its top 18 units down.
  rt.anchorMin = rt.anchorMax = rt.pivot = {1, 0};  // the top right, y down
  rt.anchoredPosition = {-24, 18};
  rt.sizeDelta = {180, 180};
  SceneObject& robot = s.createObject("robot");
  SceneObject& map = s.createObject("minimap");
  Camera& cam = map.addComponent<Camera>();
  Minimap& m = map.addComponent<Minimap>();
  m.setPlayer(robot);
  m.frame = frame;
  world.screen() = {2340, 1080};  // wider than 16:9: the HUD stands in from the sides
  // After two frames the map has seen a finished layout, whichever of the UI and the map updates
  // first.
  world.frame(0.02f);
  world.frame(0.02f);
  const ui::Rect inside = safe.screenRect(), want = rt.screenRect();
  ASSERT_GT(inside.x, 0) << "the safe area insets the HUD";
  const float w = 2340, h = 1080;
  EXPECT_NEAR((cam.viewportOrigin.x + cam.viewportSize.x) * w, want.x + want.width, 0.5f);
  // UI rects measure y down from the top and the viewport measures it up from the bottom, so the
  // map's top edge lies at 1 - origin - size.
  EXPECT_NEAR((1 - cam.viewportOrigin.y - cam.viewportSize.y) * h, want.y, 0.5f);
  EXPECT_NEAR(cam.viewportSize.y * h, want.height, 0.5f);
  EXPECT_NEAR(cam.viewportSize.x * w, cam.viewportSize.y * h, 0.5f) << "square in pixels";
  EXPECT_LE((cam.viewportOrigin.x + cam.viewportSize.x) * w, inside.x + inside.width + 0.5f);

  EXPECT_TRUE(cam.enabled());
  // The map object is not a child of the HUD, so hiding the HUD does not deactivate it. The
  // minimap has to notice through its frame and switch the camera off, then on again when the HUD
  // returns.
  hud.setActive(false);  // the story screen hides the HUD
  world.frame(0.02f);
  EXPECT_FALSE(cam.enabled()) << "no map over a hidden HUD";
  hud.setActive(true);
  world.frame(0.02f);
  EXPECT_TRUE(cam.enabled());
}

}  // namespace
}  // namespace mf
