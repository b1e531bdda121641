#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/describe.h"
#include "engine/ui/icons.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace mf::ui {

MF_DESCRIBE(Graphic) { t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget); }

MF_DESCRIBE(Text) {
  t.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("bold", &Text::bold)
      .field("font", &Text::font)
      .field("outline", &Text::outline);
  t.method("setText", &Text::setText);
}

std::vector<TextRun> Text::runs() const {
  if (font == Font::Icon) {
    std::string glyph = iconText(text);
    if (glyph.empty()) return {};  // an unknown name draws nothing (the layout check names it)
    return {TextRun{glyph, fontSize, color, false, Font::Icon}};
  }
  auto out = parseMarkup(text, fontSize, color);
  for (auto& r : out) {
    r.bold = r.bold || bold;
    r.font = font;
  }
  return out;
}

MF_DESCRIBE(Image) {
  t.field("sprite", &Image::sprite).field("fillMethod", &Image::fillMethod).field("fillAmount", &Image::fill_);
  t.field("cornerRadius", &Image::cornerRadius)
      .field("borderWidth", &Image::borderWidth)
      .field("borderColor", &Image::borderColor)
      .field("shadow", &Image::shadow)
      .field("gradient", &Image::gradient);
  t.method("setFillAmount", &Image::setFillAmount);
}

// The stored value may come from a scene file or a copy, so it is kept in range on the way out too.
float Image::fillAmount() const { return std::isfinite(fill_) ? std::clamp(fill_, 0.0f, 1.0f) : 0.0f; }
void Image::setFillAmount(float amount) { fill_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

}  // namespace mf::ui
