#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/describe.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace mf::ui {

MF_DESCRIBE(Graphic) { t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget); }

MF_DESCRIBE(Text) {
  t.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("bold", &Text::bold)
      .field("outline", &Text::outline);
  t.method("setText", &Text::setText);
}

std::vector<TextRun> Text::runs() const {
  auto out = parseMarkup(text, fontSize, color);
  if (bold)
    for (auto& r : out) r.bold = true;
  return out;
}

MF_DESCRIBE(Image) {
  t.field("sprite", &Image::sprite).field("fillMethod", &Image::fillMethod).field("fillAmount", &Image::fill_);
  t.method("setFillAmount", &Image::setFillAmount);
}

// The stored value may come from a scene file or a copy, so it is kept in range on the way out too.
float Image::fillAmount() const { return std::isfinite(fill_) ? std::clamp(fill_, 0.0f, 1.0f) : 0.0f; }
void Image::setFillAmount(float amount) { fill_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

}  // namespace mf::ui
