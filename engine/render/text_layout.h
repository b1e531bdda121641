#pragma once
// Lays out styled text runs inside a rectangle: lines break at '\n' and, when wrapping, at the
// last space that fits; each line is placed by the alignment. Sizes are in canvas units and
// `scale` turns them into pixels.
#include <vector>

#include "engine/render/frame.h"
#include "engine/render/glyph_atlas.h"
#include "engine/ui/markup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace mf::render {

struct TextBox {
  ui::Rect rect;  // pixels
  ui::TextAnchor alignment = ui::TextAnchor::UpperLeft;
  bool wrap = true;
  float scale = 1;
};

// Adds the glyph quads to `out` (when given) and returns the box the glyphs cover, in pixels
// (empty when nothing visible was laid out).
ui::Rect layoutText(GlyphAtlas& atlas, const std::vector<ui::TextRun>& runs, const TextBox& box, UiDrawList* out);

}  // namespace mf::render
