/*
 * Checks, on one small world, that the list of active cameras and the choice of listener both
 * follow depth and are answered afresh after a camera or its object is switched.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace mf {
namespace {

TEST(Camera, ActiveCamerasComeInDepthOrderAndSkipInactiveOnes) {
  World world;
  Scene& s = world.scene();
  auto make = [&](const char* name, float depth) -> Camera& {
    Camera& c = s.createObject(name).addComponent<Camera>();
    c.depth = depth;
    return c;
  };
  Camera& minimap = make("minimap", 1);
  Camera& main = make("main", -1);
  Camera& cutscene = make("cutscene", 0);
  Camera& off = make("off", -5);
  off.object().setActive(false);
  minimap.audioListener = false;

  // Depths -1, 0 and 1 decide the order, not creation; off, at -5, would come first if its object
  // were active.
  EXPECT_EQ(Camera::activeCameras(s), (std::vector<Camera*>{&main, &cutscene, &minimap}));
  EXPECT_EQ(Camera::listenerCamera(s), &main);

  main.setEnabled(false);
  EXPECT_EQ(Camera::activeCameras(s), (std::vector<Camera*>{&cutscene, &minimap}));
  EXPECT_EQ(Camera::listenerCamera(s), &cutscene);
  off.object().setActive(true);
  EXPECT_EQ(Camera::listenerCamera(s), &off);
}

}  // namespace
}  // namespace mf
