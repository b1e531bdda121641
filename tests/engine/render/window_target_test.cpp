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

// A frame of one line of text, each glyph at its own size, white on black at one texel a pixel.
RenderFrame textFrame(GlyphAtlas& atlas, const std::vector<std::pair<char32_t, int>>& glyphs) {
  RenderFrame f;
  float x = 4;
  for (auto [cp, size] : glyphs) {
    const Glyph* g = atlas.glyph(cp, size, GlyphAtlas::Regular);
    if (!g) continue;
    f.ui.quad(1, x, 4, x + static_cast<float>(g->width), 4 + static_cast<float>(g->height), g->u0, g->v0, g->u1, g->v1,
              {1, 1, 1, 1});
    x += static_cast<float>(g->width) + 2;
  }
  return f;
}

TEST_F(WindowTarget, GlyphsAddedAfterTheFirstUploadAreDrawnFromTheirNewRows) {
  // Each step adds glyphs to an atlas that is already on the GPU, which then takes only the changed
  // rows: in the row in use, taller than it so far, and starting a new row. A renderer whose atlas
  // goes up whole, for the first time, with the same glyphs must draw the same picture.
  const std::vector<std::vector<std::pair<char32_t, int>>> steps = {
      {{U'a', 20}},
      {{U'a', 20}, {U'b', 20}},
      {{U'a', 20}, {U'b', 20}, {U'M', 60}},
      {{U'a', 20}, {U'b', 20}, {U'M', 60}, {U'W', 200}, {U'Q', 200}, {U'g', 150}, {U'y', 180}, {U'@', 190}},
  };
  GlRenderer renderer;
  ASSERT_TRUE(renderer.ok()) << renderer.error();
  renderer.setOptions({.shadowMapSize = 0});
  GlyphAtlas atlas;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const int before = atlas.dirty() ? atlas.dirtyRows().count : 0;
    const RenderFrame frame = textFrame(atlas, steps[i]);
    if (i > 0) {
      EXPECT_GT(atlas.dirtyRows().count, 0);
      EXPECT_LT(atlas.dirtyRows().count, GlyphAtlas::kSize / 2);
    } else {
      EXPECT_EQ(before, GlyphAtlas::kSize);
    }
    renderer.draw(frame, atlas, kWidth, kHeight);
    EXPECT_FALSE(atlas.dirty());
    Picture partial;
    ASSERT_TRUE(renderer.readPixels(partial.rgba, partial.width, partial.height));

    GlRenderer fresh;
    fresh.setOptions({.shadowMapSize = 0});
    GlyphAtlas whole;
    const RenderFrame same = textFrame(whole, steps[i]);
    fresh.draw(same, whole, kWidth, kHeight);
    Picture expected;
    ASSERT_TRUE(fresh.readPixels(expected.rgba, expected.width, expected.height));
    EXPECT_GT(colours(expected), 8);
    EXPECT_EQ(differing(partial, expected), 0);
  }
  EXPECT_EQ(atlas.resets(), 0);
}

}  // namespace
}  // namespace mf::render
