#include "menu/frame_rate_label.h"

#include <cstdio>

#include "engine/core/world.h"
#include "engine/ui/gui.h"

namespace menu {

float smoothFrameTime(float smoothed, float frameTime) { return smoothed + (frameTime - smoothed) * 0.1f; }

std::string frameRateText(float smoothed) {
  const float fps = smoothed > 0.0f ? 1.0f / smoothed : 0.0f;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", smoothed * 1000.0f, fps);
  return text;
}

void drawFrameRate(mf::World& world, float smoothed) {
  const int w = world.screen().width;
  const int h = world.screen().height;
  mf::ui::Rect rect{0, 0, static_cast<float>(w), static_cast<float>(h * 2 / 100)};
  mf::ui::GuiStyle style;
  style.alignment = mf::ui::TextAnchor::UpperLeft;
  style.fontSize = h * 2 / 20;
  style.color = mf::Color{1, 1, 1, 1};
  mf::ui::Gui::of(world).label(rect, style, frameRateText(smoothed));
}

}  // namespace menu
