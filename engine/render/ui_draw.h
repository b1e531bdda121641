#pragma once
// The UI draw list of a frame: every active canvas (by sorting order, then hierarchy order, the
// same order the pointer routing uses) and then the immediate-mode labels on top.
#include "engine/render/frame.h"
#include "engine/render/glyph_atlas.h"
#include "engine/ui/gui.h"
#include "engine/ui/text.h"

namespace mf {
class Scene;
}

namespace mf::render {

void buildUi(Scene& scene, const ui::Gui& gui, GlyphAtlas& atlas, UiDrawList& out);

// The pixels that a label's glyphs cover when drawn in `box` at `scale` (its outline included),
// for checking that a text fits; empty when nothing visible is laid out.
ui::Rect textBox(const ui::Text& text, const ui::Rect& box, float scale, GlyphAtlas& atlas);

// The polygon of a filled image, as triangles appended to `out` (used by buildUi; exposed for tests).
// Texture coordinates follow the rectangle, so a sprite is cut, not squeezed, by its fill.
void addFilledRect(UiDrawList& out, const ui::Rect& r, int fillMethod, float amount, const Color& c, int texture = 0);

}  // namespace mf::render
