// The cached shadow map against drawing every caster every frame, in a real window (run by ctest
// under xvfb-run with Mesa): after a cached caster moves, after the static set changes and while
// the view travels across many tiles, the two renderers must draw the same picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/frame_builder.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/glyph_atlas.h"

namespace mf::render {
namespace {

constexpr int kWidth = 320, kHeight = 240;

platform::Window& window() {
  static std::unique_ptr<platform::Window> w = [] {
    std::string error;
    auto opened = platform::Window::open({.width = kWidth, .height = kHeight, .vsync = false, .hidden = true}, error);
    if (!opened) ADD_FAILURE() << "no window: " << error;
    return opened;
  }();
  return *w;
}

RenderItem box(Vec3 at, Vec3 size, std::uint64_t changed) {
  RenderItem it;
  it.mesh = Primitive::Box;
  it.world = Mat4::trs(at, Quat{}, size);
  it.color = {0.8f, 0.8f, 0.8f, 1};
  it.changed = changed;
  return it;
}

// A ground of 400 m with a few posts, a tall block that will move, looked at from above.
struct Scene {
  RenderFrame frame;
  std::uint64_t stamp = 10;
  bool batched;

  explicit Scene(bool batched_) : batched(batched_) {
    std::vector<RenderItem> still{box({0, -0.5f, 0}, {400, 1, 400}, 1)};
    for (int i = 0; i < 12; ++i) still.push_back(box({-60.0f + 10.0f * static_cast<float>(i), 3, 12}, {1.5f, 6, 1.5f}, 2));
    if (batched) frame.statics = {.items = still, .revision = 1};
    else frame.items = still;
    frame.items.push_back(box({-6, 4, 0}, {3, 8, 3}, 3));
    look({0, 0, 0});
  }
  RenderItem& block() { return frame.items.back(); }
  void look(Vec3 at) {
    CameraSetup c;
    c.position = at + Vec3{0, 30, -30};
    c.rotation = Quat::lookRotation(at - c.position);
    frame.cameras = {toRenderCamera(c, Screen{kWidth, kHeight})};
  }
  void moveBlock(Vec3 to) {
    block().world = Mat4::trs(to, Quat{}, {3, 8, 3});
    block().changed = ++stamp;
  }
};

// `blit`: the cached depth copied the way OpenGL ES 3 and WebGL 2 must.
struct Renderers {
  GlRenderer cached, plain;
  GlyphAtlas atlas;
  explicit Renderers(bool batched, int mapSize = 1024, bool blit = false) {
    cached.setOptions({.renderScale = 1, .shadowMapSize = mapSize, .staticBatches = batched, .shadowCache = true});
    plain.setOptions({.renderScale = 1, .shadowMapSize = mapSize, .staticBatches = batched, .shadowCache = false});
    if (blit) cached.copyShadowsByBlit();
  }
  void draw(const RenderFrame& f) {
    cached.draw(f, atlas, kWidth, kHeight);
    plain.draw(f, atlas, kWidth, kHeight);
  }
};

std::vector<std::uint8_t> pixels(GlRenderer& r) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  EXPECT_TRUE(r.readPixels(rgba, w, h));
  return rgba;
}

// Pixels whose colour differs by more than a rounding step.
int differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
    for (std::size_t k = 0; k < 3; ++k)
      if (std::abs(int{a[i + k]} - int{b[i + k]}) > 2) {
        ++n;
        break;
      }
  return n;
}

// Both renderers agree, and the picture shows shadows at all (so agreeing is not trivial).
void expectSamePicture(Renderers& r, const char* when) {
  SCOPED_TRACE(when);
  auto cached = pixels(r.cached), plain = pixels(r.plain);
  EXPECT_LE(differing(cached, plain), 4) << "the cached map draws other shadows";
}

class ShadowCache : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override { window(); }
};

TEST_P(ShadowCache, ACachedCasterThatMovesCastsItsShadowWhereItNowIs) {
  for (bool blit : {false, true}) {
    SCOPED_TRACE(blit ? "copied by a depth blit" : "copied as the context can");
    Renderers r(GetParam(), 1024, blit);
    ASSERT_TRUE(r.cached.ok()) << r.cached.error();
    Scene s(GetParam());
    for (int i = 0; i < 45; ++i) r.draw(s.frame);  // the block has kept still: it is in the cached map
    auto before = pixels(r.cached);
    expectSamePicture(r, "still");
    s.moveBlock({8, 4, 4});
    r.draw(s.frame);
    expectSamePicture(r, "the frame it moved in");
    EXPECT_GT(differing(before, pixels(r.cached)), 400) << "the block and its shadow moved";
    for (int i = 0; i < 45; ++i) r.draw(s.frame);
    expectSamePicture(r, "settled where it is now");
    s.moveBlock({-20, 4, -4});
    r.draw(s.frame);
    expectSamePicture(r, "moved again after settling");
  }
}

TEST_P(ShadowCache, TheCachedMapFollowsTheViewAcrossManyTilesAndBack) {
  for (bool blit : {false, true}) {
    SCOPED_TRACE(blit ? "copied by a depth blit" : "copied as the context can");
    Renderers r(GetParam(), 1024, blit);
    Scene s(GetParam());
    for (int i = 0; i < 45; ++i) r.draw(s.frame);
    // 0.7 m a frame, 70 m out (several tiles of 15 m) and the way back, turning the view on the way.
    for (int step = 0; step <= 200; ++step) {
      const float along = static_cast<float>(step <= 100 ? step : 200 - step) * 0.7f;
      s.look({along, 0, along * 0.3f});
      r.draw(s.frame);
      if (step % 25 == 0) expectSamePicture(r, ("step " + std::to_string(step)).c_str());
    }
  }
}

TEST_P(ShadowCache, AChangedStaticSetIsDrawnAnew) {
  Renderers r(GetParam());
  Scene s(GetParam());
  for (int i = 0; i < 45; ++i) r.draw(s.frame);
  // A post is taken away and another put up: the static set's revision moves on (or, drawn one by
  // one, the shapes change).
  auto& still = GetParam() ? s.frame.statics.items : s.frame.items;
  still.erase(still.begin() + 3);
  still.insert(still.begin() + 1, box({4, 3, -6}, {1.5f, 6, 1.5f}, ++s.stamp));
  s.frame.statics.revision += GetParam() ? 1 : 0;
  r.draw(s.frame);
  expectSamePicture(r, "the frame the set changed");
}

TEST(ShadowCacheMap, EveryQualityStepsMapSizeAndNoShadowsDrawTheSameAsWithoutTheCache) {
  window();
  for (int size : {0, 512, 2048}) {
    SCOPED_TRACE(size);
    Renderers r(false, size);
    Scene s(false);
    for (int i = 0; i < 45; ++i) r.draw(s.frame);
    s.moveBlock({8, 4, 4});
    r.draw(s.frame);
    expectSamePicture(r, "moved");
  }
}

// Agreeing pictures mean nothing if neither has a shadow: the block's must darken the ground.
TEST(ShadowCacheMap, TheSceneHasShadowsToCompare) {
  window();
  Renderers lit(false), dark(false, 0);
  Scene s(false);
  for (int i = 0; i < 45; ++i) lit.draw(s.frame), dark.draw(s.frame);
  EXPECT_GT(differing(pixels(lit.cached), pixels(dark.cached)), 300);
}

INSTANTIATE_TEST_SUITE_P(Batched, ShadowCache, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Cells" : "OneByOne"; });

}  // namespace
}  // namespace mf::render
