// The UI's typefaces as the player sees them: every named icon is a real glyph of the icon font,
// titles come from their own display face, and a label in the icon font shows only known icons.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/glyph_atlas.h"
#include "engine/render/text_layout.h"
#include "engine/ui/icons.h"
#include "engine/ui/text.h"

namespace mf::render {
namespace {

TEST(Fonts, EveryIconNameIsAGlyphOfItsOwn) {
  GlyphAtlas atlas;
  ASSERT_TRUE(atlas.ok()) << atlas.error();
  std::set<std::string> seen;
  for (std::string_view name : ui::iconNames()) {
    std::u32string cp = decodeUtf8(ui::iconText(name));
    ASSERT_EQ(cp.size(), 1u) << name;
    const Glyph* g = atlas.glyph(cp[0], 32, GlyphAtlas::Icon);
    ASSERT_NE(g, nullptr) << name << " is not in the icon font";
    EXPECT_GT(g->width * g->height, 0) << name;
    EXPECT_TRUE(seen.insert(ui::iconText(name)).second) << name << " repeats another icon";
  }
  EXPECT_TRUE(ui::iconText("no-such-icon").empty());
}

TEST(Fonts, TitlesUseTheDisplayFace) {
  GlyphAtlas atlas;
  ASSERT_TRUE(atlas.ok()) << atlas.error();
  // The display face is narrow capitals: a word is markedly narrower than in the bold body face.
  auto width = [&](ui::Font font) {
    ui::Text t;
    t.text = "MISSION COMPLETE";
    t.fontSize = 40;
    t.font = font;
    t.bold = true;
    return layoutText(atlas, t.runs(), {{0, 0, 2000, 100}, ui::TextAnchor::UpperLeft, false, 1}, nullptr).width;
  };
  EXPECT_LT(width(ui::Font::Title), 0.8f * width(ui::Font::Body));
}

TEST(Fonts, AnIconLabelShowsItsIconOrNothing) {
  ui::Text t;
  t.font = ui::Font::Icon;
  t.text = "coin";
  ASSERT_EQ(t.runs().size(), 1u);
  EXPECT_EQ(t.runs()[0].text, ui::iconText("coin"));
  t.text = "<b>coin</b>";
  EXPECT_TRUE(t.runs().empty()) << "icon names are not mark-up";
}

}  // namespace
}  // namespace mf::render
