#pragma once
// Immediate-mode labels, drawn from onGui: each call adds a label for this frame only.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace mf {
class World;
}

namespace mf::ui {

struct GuiStyle {
  TextAnchor alignment = TextAnchor::UpperLeft;
  int fontSize = 14;
  Color color;
};

struct GuiLabel {
  Rect rect;  // screen pixels
  GuiStyle style;
  std::string text;
};

class Gui {
public:
  void label(const Rect& rect, const GuiStyle& style, std::string text) {
    labels_.push_back({rect, style, std::move(text)});
  }
  const std::vector<GuiLabel>& labels() const { return labels_; }
  void clear() { labels_.clear(); }

  // The Gui of the world's UI system (a no-op sink when there is none).
  static Gui& of(World& world);

private:
  std::vector<GuiLabel> labels_;
};

}  // namespace mf::ui
