// The renderer in a real (hidden) window under Xvfb: a frame drawn straight into the window's back
// buffer must be the picture drawn into the renderer's own target, pixel for pixel, at full
// resolution and scaled up, since screenshots and what the player sees come from either path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/window.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/warm_up.h"

namespace mf::render {
namespace {

constexpr int kWidth = 320, kHeight = 180;

class WindowTarget : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    std::string error;
    window = platform::Window::open({.width = kWidth, .height = kHeight, .vsync = false, .hidden = true}, error).release();
    ASSERT_NE(window, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete window;
    window = nullptr;
  }
  static platform::Window* window;
};
platform::Window* WindowTarget::window = nullptr;

struct Picture {
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
};

// The frame drawn once with `options` to the chosen target, read back before any swap.
Picture drawn(GlRenderer& renderer, GlyphAtlas& atlas, const RenderOptions& options, bool toWindow) {
  renderer.setOptions(options);
  renderer.drawToWindow(toWindow);
  const RenderFrame frame = warmUpFrame(kWidth, kHeight);
  // Text from the atlas as well, so its texture is uploaded and sampled on both paths.
  RenderFrame withText = frame;
  if (const Glyph* g = atlas.glyph(U'M', 40, GlyphAtlas::Regular))
    withText.ui.quad(1, 150, 100, 150 + static_cast<float>(g->width), 100 + static_cast<float>(g->height), g->u0, g->v0, g->u1,
                     g->v1, {1, 1, 1, 1});
  renderer.draw(withText, atlas, kWidth, kHeight);
  Picture p;
  EXPECT_TRUE(renderer.readPixels(p.rgba, p.width, p.height));
  return p;
}

// How many pixels differ by more than `slack` in a channel; a picture that is one flat colour tells
// nothing, so that is checked too.
int differing(const Picture& a, const Picture& b, int slack = 0) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
    for (std::size_t c = 0; c < 3; ++c)
      if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > slack) {
        ++n;
        break;
      }
  return n;
}

int colours(const Picture& p) {
  std::vector<std::uint32_t> seen;
  for (std::size_t i = 0; i + 3 < p.rgba.size() && seen.size() < 64; i += 4) {
    std::uint32_t c = p.rgba[i] << 16 | p.rgba[i + 1] << 8 | p.rgba[i + 2];
    if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
  }
  return static_cast<int>(seen.size());
}

TEST_F(WindowTarget, DrawingStraightIntoTheWindowGivesTheSamePicture) {
  GlRenderer renderer;
  ASSERT_TRUE(renderer.ok()) << renderer.error();
  GlyphAtlas atlas;
  struct Case {
    const char* name;
    RenderOptions options;
  };
  const Case cases[] = {
      {"full resolution with shadows", {.renderScale = 1, .shadowMapSize = 1024}},
      {"scaled up from half size", {.renderScale = 0.5f, .shadowMapSize = 512}},
      {"no shadows, batched statics", {.renderScale = 1, .shadowMapSize = 0, .staticBatches = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture own = drawn(renderer, atlas, c.options, false);
    const Picture direct = drawn(renderer, atlas, c.options, true);
    ASSERT_EQ(direct.width, kWidth);
    ASSERT_EQ(direct.height, kHeight);
    ASSERT_EQ(own.rgba.size(), direct.rgba.size());
    EXPECT_GT(colours(own), 8);
    // The window's pixels have another layout (no alpha, other channel order), for which a software
    // rasteriser may round a blend one step the other way; anything more is a different picture.
    EXPECT_EQ(differing(own, direct, 1), 0);
    // The window path has nothing to copy; the swap only shows the frame.
    renderer.present(kWidth, kHeight);
    window->swap();
  }
}

}  // namespace
}  // namespace mf::render
