/*
 * Flattens the runs into one list of characters with pixel size, face, colour and advance, cuts it
 * into lines, then measures the lines and places them in the box. Lines refer to characters by
 * index, so the list must stay as it is once breaking starts. Without a draw list the same path
 * only measures.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

namespace mf::render {
namespace {

struct Char {
  char32_t cp;
  int px;
  int face;  // GlyphAtlas::Face
  Color color;
  float advance = 0;
};

struct Line {
  std::size_t begin = 0, end = 0;  // into the chars
  float width = 0, ascender = 0, height = 0;
};

// Both helpers need the enum to run row by row, three to a row: value 5 is column 2, row 1.
int column(ui::TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int row(ui::TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 top, 1 middle, 2 bottom

}  // namespace

ui::Rect layoutText(GlyphAtlas& atlas, const std::vector<ui::TextRun>& runs, const TextBox& box, UiDrawList* out) {
  std::vector<Char> chars;
  for (const ui::TextRun& r : runs) {
    int px = std::clamp(static_cast<int>(std::lround(r.size * box.scale)), 4, 200);
    for (char32_t cp : decodeUtf8(r.text)) chars.push_back({cp, px, GlyphAtlas::face(r.bold, static_cast<int>(r.font)), r.color});
  }
  for (std::size_t i = 0; i < chars.size(); ++i) {
    Char& c = chars[i];
    if (c.cp == U'\n') continue;
    const Glyph* g = atlas.glyph(c.cp, c.px, c.face);
    c.advance = g ? g->advance : 0;
    // Kerning goes into the left character's advance, so that breaking and placing both count it.
    if (i + 1 < chars.size() && chars[i + 1].px == c.px && chars[i + 1].face == c.face)
      c.advance += atlas.kerning(c.cp, chars[i + 1].cp, c.px, c.face);
  }

  // Break into lines.
  std::vector<Line> lines;
  Line cur;
  std::size_t lastSpace = std::string::npos;
  // The space or newline between `end` and `next` belongs to no line. `lastSpace` is cleared so
  // that the next line cannot break at a space of this one.
  auto finish = [&](std::size_t end, std::size_t next) {
    cur.end = end;
    lines.push_back(cur);
    cur = Line{next};
    lastSpace = std::string::npos;
  };
  float width = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i].cp == U'\n') {
      finish(i, i + 1);
      width = 0;
      continue;
    }
    if (chars[i].cp == U' ') lastSpace = i;
    width += chars[i].advance;
    // A word wider than the box has no space to break at and runs over the edge. Breaking at a
    // space that opens the line would leave an empty line.
    if (box.wrap && width > box.rect.width && lastSpace != std::string::npos && lastSpace > cur.begin) {
      std::size_t space = lastSpace;
      finish(space, space + 1);
      width = 0;
      // The characters after the space were already passed, so they are measured again. With
      // advances of 10 and a box 45 wide, "ab cd" reaches 50 at the d, breaks at index 2 and
      // carries on with 20.
      for (std::size_t k = cur.begin; k <= i; ++k) width += chars[k].advance;
    }
  }
  cur.end = chars.size();
  lines.push_back(cur);

  float total = 0;
  int basePx = chars.empty() ? std::clamp(static_cast<int>(std::lround(14 * box.scale)), 4, 200) : chars.front().px;
  for (Line& l : lines) {
    for (std::size_t i = l.begin; i < l.end; ++i) {
      l.width += chars[i].advance;
      LineMetrics m = atlas.metrics(chars[i].px, chars[i].face);
      l.ascender = std::max(l.ascender, m.ascender);
      l.height = std::max(l.height, m.height);
    }
    if (l.height == 0) {  // an empty line still takes room
      LineMetrics m = atlas.metrics(basePx, GlyphAtlas::Regular);
      l.ascender = m.ascender;
      l.height = m.height;
    }
    total += l.height;
  }

  const ui::Rect& r = box.rect;
  float y = r.y;
  if (row(box.alignment) == 1) y = r.y + (r.height - total) * 0.5f;
  if (row(box.alignment) == 2) y = r.y + r.height - total;
  // The bounds start inside out and stay so if no glyph has pixels, which the last check turns
  // into an empty box.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const Line& l : lines) {
    float x = r.x;
    if (column(box.alignment) == 1) x = r.x + (r.width - l.width) * 0.5f;
    if (column(box.alignment) == 2) x = r.x + r.width - l.width;
    float baseline = std::round(y + l.ascender);
    for (std::size_t i = l.begin; i < l.end; ++i) {
      const Char& c = chars[i];
      const Glyph* g = atlas.glyph(c.cp, c.px, c.face);
      if (g && g->width > 0 && g->height > 0) {
        // Only the quad is rounded; the pen keeps its fraction so that errors do not add up.
        // Advances of 7.4 put glyphs at 7 and 15, not 7 and 14.
        float x0 = std::round(x) + static_cast<float>(g->bearingX), y0 = baseline - static_cast<float>(g->bearingY);
        float x1 = x0 + static_cast<float>(g->width), y1 = y0 + static_cast<float>(g->height);
        if (out) out->quad(1, x0, y0, x1, y1, g->u0, g->v0, g->u1, g->v1, c.color);
        minX = std::min(minX, x0), minY = std::min(minY, y0), maxX = std::max(maxX, x1), maxY = std::max(maxY, y1);
      }
      x += c.advance;
    }
    y += l.height;
  }
  if (minX > maxX) return {};
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace mf::render
