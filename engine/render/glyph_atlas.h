#pragma once
// GlyphAtlas: glyphs rasterised with FreeType on first use at each pixel size, packed in rows into
// one 8-bit texture, from four faces: DejaVu Sans regular and bold for body text, a display face for
// titles and the icon font. When the texture is full it starts over; the glyphs of the current
// frame are then added again.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace mf::render {

struct Glyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int width = 0, height = 0;
  int bearingX = 0, bearingY = 0;  // from the pen to the bitmap's top-left, y up
  float advance = 0;
};

struct LineMetrics {
  float ascender = 0, descender = 0, height = 0;  // pixels; descender is negative
};

class GlyphAtlas {
public:
  static constexpr int kSize = 1024;

  // The faces, by number; `face()` picks one for a run of text.
  enum Face { Regular, Bold, Title, Icon, kFaces };
  static int face(bool bold, int font) { return font == 1 ? Title : font == 2 ? Icon : bold ? Bold : Regular; }

  // Opens the fonts; an atlas whose body fonts are missing draws no text and says why in error().
  // A missing title face falls back to the bold one, a missing icon face draws no icons.
  GlyphAtlas(const std::string& regularPath = defaultFont(false), const std::string& boldPath = defaultFont(true),
             const std::string& titlePath = titleFont(), const std::string& iconPath = iconFont());
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  static std::string defaultFont(bool bold);
  static std::string titleFont();
  static std::string iconFont();

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // The glyph at this pixel size (clamped to 4..200) in a face, or null when the face lacks it.
  const Glyph* glyph(char32_t codepoint, int pixelSize, int face);
  LineMetrics metrics(int pixelSize, int face);
  float kerning(char32_t left, char32_t right, int pixelSize, int face);

  const std::uint8_t* pixels() const { return pixels_.data(); }
  // The rows of pixels changed since the last clearDirty(), so that the GPU copy updates only
  // those: a new glyph touches a few dozen rows of the atlas's 1024.
  struct Rows {
    int first = 0, count = 0;
  };
  Rows dirtyRows() const { return {dirtyFirst_, std::max(0, dirtyEnd_ - dirtyFirst_)}; }
  bool dirty() const { return dirtyEnd_ > dirtyFirst_; }
  void clearDirty() { dirtyFirst_ = dirtyEnd_ = 0; }
  // How many times the atlas filled up and started over.
  int resets() const { return resets_; }

private:
  struct Faces;
  bool setSize(int pixelSize, int face);
  std::unique_ptr<Faces> faces_;
  std::string error_;
  std::vector<std::uint8_t> pixels_;
  std::map<std::tuple<char32_t, int, int>, Glyph> glyphs_;
  void touched(int first, int end);
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  int dirtyFirst_ = 0, dirtyEnd_ = kSize;  // all of it at first: the GPU copy starts undefined
  int resets_ = 0;
};

// Decodes UTF-8; a malformed byte reads as U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace mf::render
