// Level of detail and small-shape culling are judged in the pixels the 3D view is really drawn
// with: a smaller target (a lower render scale, or a smaller viewport) takes coarse meshes and
// drops small shapes nearer the camera.
#include "engine/render/detail.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/frame_builder.h"
#include "engine/core/world.h"

namespace mf::render {
namespace {

// A camera at the origin looking down +z with a 60 degree view: a metre at unit distance is
// 1/tan(30 deg) half-heights, 623.5 pixels in a 720-pixel view.
RenderCamera cameraDownZ(float viewportHeight = 1, float orthoSize = 0) {
  CameraSetup c;
  c.position = {0, 0, 0};
  c.rotation = Quat::identity();
  c.fieldOfView = 60;
  c.farClip = 2000;
  c.orthoSize = orthoSize;
  c.viewport = {0, 0, 1, viewportHeight};
  return toRenderCamera(c, Screen{1280, 720});
}

TEST(Detail, ShapesTakeTheCoarseMeshUnderTwelvePixelsOfTheTargetTheyAreDrawnInto) {
  // A shape of 1 m radius straight ahead: 12 pixels at 623.5 / 12 = 52 m in 720 pixels.
  struct Case {
    const char* what;
    int targetHeight;
    float viewportHeight, orthoSize, dist;
    bool coarse;
  } cases[] = {
      {"720 px, just inside the distance", 720, 1, 0, 51, false},
      {"720 px, just past it", 720, 1, 0, 53, true},
      {"half the render scale halves the distance", 360, 1, 0, 27, true},
      {"half the render scale, nearer", 360, 1, 0, 25, false},
      {"a viewport half the height is the same as half the target", 720, 0.5f, 0, 27, true},
      {"a quarter of the render scale, near", 180, 1, 0, 14, true},
      {"an orthographic view keeps every full mesh", 180, 1, 50, 1500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenderFrame frame;
    frame.cameras.push_back(cameraDownZ(c.viewportHeight, c.orthoSize));
    const DetailJudge judge = DetailJudge::of(frame, c.targetHeight);
    EXPECT_EQ(judge.coarse({0, 0, c.dist}, 1.0f), c.coarse);
  }
  EXPECT_FALSE(DetailJudge::of(RenderFrame{}, 720).coarse({0, 0, 1e4f}, 0.01f)) << "no camera: nothing is coarse";
}

TEST(Detail, ACameraPassDropsShapesUnderAPixelAndAHalfOfItsTarget) {
  // A 5 cm prop: 1.5 pixels at 0.05 * 623.5 / 1.5 = 20.8 m in 720 pixels, 10.4 m in 360.
  struct Case {
    int targetHeight;
    float dist;
    bool drawn;
  } cases[] = {{720, 20, true}, {720, 22, false}, {360, 10, true}, {360, 11, false}};
  const Lighting noFog{.fog = false};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.targetHeight << " px at " << c.dist << " m");
    const CullView view = cameraView(cameraDownZ(), noFog, c.targetHeight);
    float dist = 0;
    ASSERT_TRUE(view.sees({0, 0, c.dist}, 0.05f, dist));
    EXPECT_EQ(view.bigEnough(0.05f, dist), c.drawn);
  }
}

TEST(Detail, ACameraPassSeesNoFurtherThanTheFogsEnd) {
  const Lighting fog{.fog = true, .fogStart = 50, .fogEnd = 300};
  const CullView view = cameraView(cameraDownZ(), fog, 720);
  float dist = 0;
  EXPECT_TRUE(view.sees({0, 0, 300}, 10, dist));
  EXPECT_FALSE(view.sees({0, 0, 320}, 10, dist));
  const CullView clear = cameraView(cameraDownZ(), Lighting{.fog = false}, 720);
  EXPECT_TRUE(clear.sees({0, 0, 320}, 10, dist));
}

}  // namespace
}  // namespace mf::render
