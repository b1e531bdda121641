// The quality ladder draws no more triangles at a lower step: a street of shapes from near to far,
// drawn by the real renderer in a window (Xvfb and Mesa's software renderer under ctest) at each
// step, with static scenery shape by shape and batched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/frame_builder.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/graphics_quality.h"
#include "engine/render/gl_renderer.h"

namespace mf::render {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// A camera at eye height down a street of every primitive at sizes from a bolt to a building,
// every 4 m out to 300 m, some moving and some static, and a wall across it.
RenderFrame street() {
  RenderFrame f;
  CameraSetup cam;
  cam.position = {0, 1.6f, 0};
  cam.rotation = Quat::identity();
  cam.farClip = 1000;
  f.cameras.push_back(toRenderCamera(cam, Screen{kWidth, kHeight}));
  f.lighting.fog = false;
  const float sizes[] = {0.05f, 0.3f, 1.5f, 6.0f};
  int n = 0;
  for (float z = 4; z <= 300; z += 4)
    for (float size : sizes)
      for (int p = 0; p < kPrimitiveCount; ++p, ++n) {
        RenderItem it;
        it.mesh = static_cast<Primitive>(p);
        it.world = Mat4::trs({(static_cast<float>(p) - 3.5f) * 2.5f * size, size * 0.5f, z}, Quat::identity(), {size, size, size});
        it.color = {0.6f, 0.6f, 0.6f, 1};
        (n % 2 ? f.items : f.statics.items).push_back(it);
      }
  // A wall across the street's middle hides what stands behind it, at every step alike.
  RenderItem wall;
  wall.world = Mat4::trs({0, 4, 150}, Quat::identity(), {40, 8, 1});
  wall.color = {0.5f, 0.4f, 0.3f, 1};
  f.statics.items.push_back(wall);
  f.statics.revision = 1;
  return f;
}

class QualityLadder : public testing::Test {
protected:
  void SetUp() override {
    std::string error;
    window_ = platform::Window::open({.width = kWidth, .height = kHeight, .vsync = false, .hidden = true}, error);
    if (!window_) GTEST_SKIP() << "no window: " << error;
  }
  std::unique_ptr<platform::Window> window_;
};

TEST_F(QualityLadder, EachStepDownDrawsNoMoreTrianglesAndTheLowestFewerThanTheTop) {
  GlyphAtlas atlas;
  GlRenderer renderer;
  ASSERT_TRUE(renderer.ok()) << renderer.error();
  const RenderFrame frame = street();
  for (bool batched : {false, true}) {
    SCOPED_TRACE(batched ? "static scenery batched" : "static scenery shape by shape");
    std::vector<long long> camera, shadow, drawn;
    for (RenderOptions step : kQualitySteps) {
      step.staticBatches = batched;
      // Every caster drawn in the frame: what the cached shadow map draws depends on the frames
      // before, not on the step.
      step.shadowCache = false;
      renderer.setOptions(step);
      renderer.draw(frame, atlas, kWidth, kHeight);
      camera.push_back(renderer.stats().triangles - renderer.stats().shadowTriangles);
      shadow.push_back(renderer.stats().shadowTriangles);
      drawn.push_back(renderer.stats().itemsDrawn);
    }
    for (std::size_t i = 1; i < camera.size(); ++i) {
      EXPECT_LE(camera[i - 1], camera[i]) << "camera pass, step " << i - 1 << " against " << i;
      EXPECT_LE(shadow[i - 1], shadow[i]) << "shadow pass, step " << i - 1 << " against " << i;
      EXPECT_LE(drawn[i - 1], drawn[i]) << "shapes drawn, step " << i - 1 << " against " << i;
    }
    // The lowest step draws half the pixels on a side: it must take coarse meshes and drop the
    // smallest shapes sooner, not draw what the top step draws.
    EXPECT_LT(camera.front(), camera.back());
  }
}

}  // namespace
}  // namespace mf::render
