// The occlusion map hides a shape only when large opaque boxes stand wholly in front of it, and
// never what shows past their edges, through a gap or in front of them.
#include "engine/render/occlusion.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/render/detail.h"
#include "engine/render/frame_builder.h"

namespace mf::render {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

RenderItem box(Vec3 at, Vec3 size, Quat turn = Quat::identity(), Material material = Material::Lit) {
  RenderItem it;
  it.mesh = Primitive::Box;
  it.world = Mat4::trs(at, turn, size);
  it.material = material;
  return it;
}

// The eye 1.6 m up at the origin, looking down +z, with the frame's boxes drawn into the map.
struct Street {
  RenderFrame frame;
  OcclusionMap map;
  explicit Street(std::vector<RenderItem> boxes, float orthoSize = 0) {
    CameraSetup cam;
    cam.position = {0, 1.6f, 0};
    cam.rotation = Quat::identity();
    cam.orthoSize = orthoSize;
    frame.cameras.push_back(toRenderCamera(cam, Screen{kWidth, kHeight}));
    frame.lighting.fog = false;
    // Half of them moving and half static: the map takes both.
    for (std::size_t i = 0; i < boxes.size(); ++i) (i % 2 ? frame.items : frame.statics.items).push_back(boxes[i]);
    map.build(frame, frame.cameras[0], cameraView(frame.cameras[0], frame.lighting, kHeight), kWidth, kHeight);
  }
  bool hides(Vec3 at, Vec3 size) const { return map.hides(Mat4::trs(at, Quat::identity(), size)); }
};

const Vec3 kCube{1, 1, 1};

TEST(Occlusion, AShapeIsHiddenOnlyWhollyBehindAWall) {
  // A wall 20 m wide and 10 m high, 1 m thick, 20 m ahead.
  const Street s({box({0, 5, 20}, {20, 10, 1})});
  struct Case {
    const char* what;
    Vec3 at, size;
    bool hidden;
  } cases[] = {
      {"behind its middle", {0, 2, 30}, kCube, true},
      {"far behind it, low", {3, 0.5f, 200}, kCube, true},
      {"in front of it", {0, 2, 15}, kCube, false},
      // Seen from 1.6 m up, its top edge rises 0.43 m a metre and its end is 0.54 m aside a metre.
      {"behind it and just over its top", {0, 15.5f, 30}, kCube, false},
      {"behind it and just below its top", {0, 13, 30}, kCube, true},
      {"behind it but past its end", {18, 2, 30}, kCube, false},
      {"behind it and taller than it", {0, 8, 30}, {1, 20, 1}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(s.hides(c.at, c.size), c.hidden) << c.what;
}

TEST(Occlusion, AGapBetweenWallsAndTheSeamOfTwoFacesOfOneBox) {
  // Two walls with a metre between them: what stands in the gap's line of sight shows.
  const Street gap({box({-5.5f, 5, 20}, {10, 10, 1}), box({5.5f, 5, 20}, {10, 10, 1})});
  EXPECT_FALSE(gap.hides({0, 2, 40}, {0.3f, 0.3f, 0.3f})) << "seen through the gap";
  EXPECT_TRUE(gap.hides({-5, 2, 40}, kCube)) << "behind the left wall";
  // A block turned 45 degrees shows two faces meeting at its near edge; the silhouette is one
  // surface, so what stands behind that edge is hidden too.
  const Street corner({box({0, 6, 30}, {12, 12, 12}, Quat::fromEulerDegrees(0, 45, 0))});
  EXPECT_TRUE(corner.hides({0, 2, 60}, kCube)) << "behind the near edge";
  EXPECT_FALSE(corner.hides({0, 2, 10}, kCube)) << "in front of the block";
}

TEST(Occlusion, OnlyLargeThickOpaqueBoxesInFrontOfTheEyeHide) {
  const Vec3 behind{0, 2, 30};
  struct Case {
    const char* what;
    RenderItem occluder;
    float orthoSize;
  } cases[] = {
      {"a glass wall", box({0, 5, 20}, {20, 10, 1}, Quat::identity(), Material::Transparent), 0},
      {"a wall thinner than a metre (a slab, a kerb)", box({0, 5, 20}, {20, 10, 0.5f}), 0},
      {"a wall the eye stands in", box({0, 5, 0}, {20, 10, 1}), 0},
      {"a wall alongside, reaching behind the eye", box({6, 5, 0}, {1, 10, 20}), 0},
      {"an orthographic view", box({0, 5, 20}, {20, 10, 1}), 30},
      {"a box too small on screen to be drawn in", box({0, 2, 28}, {1.1f, 1.1f, 1.1f}), 0},
  };
  for (const Case& c : cases) {
    const Street s({c.occluder}, c.orthoSize);
    EXPECT_FALSE(s.hides(behind, {0.5f, 0.5f, 0.5f})) << c.what;
    EXPECT_EQ(s.map.occluders(), 0) << c.what;
  }
  EXPECT_FALSE(Street({}).hides(behind, kCube)) << "nothing drawn";
}

}  // namespace
}  // namespace mf::render
