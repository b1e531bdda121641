#pragma once
// Rich-text mark-up of labels: <size=N>, <color=#RRGGBB> (or #RRGGBBAA) and <b>, nested, each closed by
// its own </size>, </color> or </b>. Text whose mark-up does not parse is shown as it stands.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace mf::ui {

// The typefaces of the UI: body text, titles in a display face, and icons (whose text is an icon's
// name, see icons.h).
enum class Font { Body, Title, Icon };

struct TextRun {
  std::string text;
  float size = 14;
  Color color;
  bool bold = false;
  Font font = Font::Body;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits `text` into runs of one style. Malformed mark-up gives a single run of the raw text.
std::vector<TextRun> parseMarkup(std::string_view text, float baseSize, Color baseColor);
// The text without its tags (the raw text when the mark-up is malformed).
std::string stripMarkup(std::string_view text);

}  // namespace mf::ui
