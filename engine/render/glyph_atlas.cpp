/*
 * Turns code points into measured glyphs and copies their bitmaps into one shared byte texture. A
 * lookup goes to the map first; on a miss the face is brought to the wanted size, FreeType renders
 * the glyph, and the pen places it on the current row. Each copy widens the span of dirty rows,
 * which stays until it is cleared. Metrics and kerning use the same faces and size cache, so every
 * query sets its size before reading from a face.
 */
#include "engine/render/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

namespace mf::render {

struct GlyphAtlas::Faces {
  FT_Library library = nullptr;
  FT_Face face[kFaces] = {};
  int size[kFaces] = {};
};

std::string GlyphAtlas::defaultFont(bool bold) {
  return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::string GlyphAtlas::titleFont() { return "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf"; }
std::string GlyphAtlas::iconFont() {
  return "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf";
}

// Paths are listed in the order of the Face enum, since the loop index serves as both. A failure
// in a face before Title sets error_, which makes ok() false and setSize() refuse every request; a
// missing title or icon face just leaves its slot null.
GlyphAtlas::GlyphAtlas(const std::string& regularPath, const std::string& boldPath, const std::string& titlePath,
                       const std::string& iconPath)
    : faces_(std::make_unique<Faces>()), pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {
  if (FT_Init_FreeType(&faces_->library)) {
    error_ = "FreeType did not start";
    return;
  }
  const std::string* paths[kFaces] = {&regularPath, &boldPath, &titlePath, &iconPath};
  for (int i = 0; i < kFaces; ++i)
    if (FT_New_Face(faces_->library, paths[i]->c_str(), 0, &faces_->face[i])) {
      faces_->face[i] = nullptr;
      if (i < Title) {
        error_ = "cannot open the font " + *paths[i] + " (Debian package fonts-dejavu-core)";
        return;
      }
    }
}

GlyphAtlas::~GlyphAtlas() {
  // Faces go before the library, because FT_Done_FreeType also destroys the faces still open in it
  // and their handles would then be dead. Slots left null by a failed open are skipped.
  for (FT_Face f : faces_->face)
    if (f) FT_Done_Face(f);
  if (faces_->library) FT_Done_FreeType(faces_->library);
}

// The face that stands in for `face`: itself, or bold for a missing title face; null for none.
static FT_Face pick(FT_Face* faces, int& face) {
  // `face` is a reference, so the caller's number changes along with the face returned.
  face = std::clamp(face, 0, GlyphAtlas::kFaces - 1);
  if (!faces[face] && face == GlyphAtlas::Title) face = GlyphAtlas::Bold;
  return faces[face];
}

bool GlyphAtlas::setSize(int px, int face) {
  if (!ok()) return false;
  FT_Face f = pick(faces_->face, face);
  if (!f) return false;
  // The index is the one pick() settled on, so a title request served by bold shares bold's size
  // slot and the two cannot disagree about the size now set. Slots start at 0, which the callers'
  // clamp to at least 4 never asks for, so the first use always sets the size.
  if (faces_->size[face] != px) {
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(px))) return false;
    faces_->size[face] = px;
  }
  return true;
}

LineMetrics GlyphAtlas::metrics(int px, int face) {
  px = std::clamp(px, 4, 200);
  // Without a usable face the layout still gets plausible numbers: 20 pixels gives 16, -4 and 24.
  if (!setSize(px, face)) return {0.8f * px, -0.2f * px, 1.2f * px};
  const FT_Size_Metrics& m = pick(faces_->face, face)->size->metrics;
  // FreeType reports these in 1/64 pixel, so 1216 means 19 pixels.
  return {m.ascender / 64.0f, m.descender / 64.0f, m.height / 64.0f};
}

float GlyphAtlas::kerning(char32_t left, char32_t right, int px, int face) {
  px = std::clamp(px, 4, 200);
  if (!setSize(px, face)) return 0;
  FT_Face f = pick(faces_->face, face);
  if (!FT_HAS_KERNING(f)) return 0;
  FT_Vector k;
  if (FT_Get_Kerning(f, FT_Get_Char_Index(f, left), FT_Get_Char_Index(f, right), FT_KERNING_DEFAULT, &k)) return 0;
  return static_cast<float>(k.x) / 64.0f;
}

const Glyph* GlyphAtlas::glyph(char32_t cp, int px, int face) {
  px = std::clamp(px, 4, 200);
  // The key is made before pick() can change `face`, so a title glyph drawn from bold is found
  // again under Title.
  auto key = std::make_tuple(cp, px, face);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  if (!setSize(px, face)) return nullptr;
  FT_Face f = pick(faces_->face, face);
  FT_UInt index = FT_Get_Char_Index(f, cp);
  // Index 0 means the face has no such character. Icons then give null, while text shows a
  // question mark; excluding '?' itself ends the recursion, and a face without one renders its
  // glyph 0.
  if (index == 0 && face == Icon) return nullptr;
  if (index == 0 && cp != U'?') return glyph(U'?', px, face);
  if (FT_Load_Glyph(f, index, FT_LOAD_RENDER)) return nullptr;
  const FT_Bitmap& bm = f->glyph->bitmap;
  int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  // The extra 1 keeps an empty texel between neighbours, so linear filtering does not pick up the
  // next glyph. With the pen at 1000, a width of 23 still fits (1024), but 24 starts a new row.
  if (penX_ + w + 1 > kSize) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (penY_ + h + 1 > kSize) {
    // Full: start over. Glyphs handed out earlier this frame keep coordinates that now point at
    // other glyphs, so the frame may show a few wrong letters once; the next frame is right.
    std::fill(pixels_.begin(), pixels_.end(), 0);
    // Pointers returned earlier die here; until then they stay valid, as std::map does not move
    // its nodes when others are added.
    glyphs_.clear();
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    ++resets_;
    touched(0, kSize);
  }
  // Source rows are pitch bytes apart, which may be more than the width, so each is copied
  // separately.
  for (int y = 0; y < h; ++y)
    std::memcpy(&pixels_[static_cast<std::size_t>(penY_ + y) * kSize + static_cast<std::size_t>(penX_)],
                bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch, static_cast<std::size_t>(w));
  Glyph g;
  g.width = w;
  g.height = h;
  g.bearingX = f->glyph->bitmap_left;
  g.bearingY = f->glyph->bitmap_top;
  g.advance = static_cast<float>(f->glyph->advance.x) / 64.0f;
  g.u0 = static_cast<float>(penX_) / kSize;
  g.v0 = static_cast<float>(penY_) / kSize;
  g.u1 = static_cast<float>(penX_ + w) / kSize;
  g.v1 = static_cast<float>(penY_ + h) / kSize;
  penX_ += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
  touched(penY_, penY_ + h);
  return &glyphs_.emplace(key, g).first->second;
}

void GlyphAtlas::touched(int first, int end) {
  // A clean span must be replaced, not merged: its first row is 0 after clearDirty(), and the
  // minimum would stay there. Merged spans include the gap: 10 to 30 and 50 to 70 become 10 to 70.
  if (!dirty()) {
    dirtyFirst_ = first;
    dirtyEnd_ = end;
    return;
  }
  dirtyFirst_ = std::min(dirtyFirst_, first);
  dirtyEnd_ = std::max(dirtyEnd_, end);
}

std::u32string decodeUtf8(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The shift leaves just the lead byte's payload bits. For C3 A9, C3 & 1F is 3, and adding the
    // six bits 29 gives E9, é.
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    bool good = true;
    for (int k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      good &= (cc >> 6) == 2;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!good) {
      out.push_back(U'\uFFFD');
      // Only one byte is skipped, so a valid character starting right after a broken lead byte is
      // still decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

}  // namespace mf::render
