#pragma once
// Text: a label. Its text may carry <size>, <color> and <b> mark-up (see markup.h). In the Icon font
// the text is the name of one icon ("coin", "lock"; see icons.h) and no mark-up.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/reflect/enum_names.h"
#include "engine/ui/markup.h"

namespace mf::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
  MF_COMPONENT(Text, Graphic)
public:
  std::string text;
  float fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  Font font = Font::Body;
  // Drawn round every glyph when its alpha is above 0, so that the label stays readable over a
  // background of any colour (white road paint under a white counter).
  Color outline{0, 0, 0, 0};

  std::vector<TextRun> runs() const;
  void setText(std::string value) { text = std::move(value); }
};

}  // namespace mf::ui

MF_ENUM(mf::ui::Font, "Body", "Title", "Icon");
MF_ENUM(mf::ui::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
        "LowerLeft", "LowerCenter", "LowerRight");
