/*
 * Smooths the frame time, keeps the on/off choice in the preferences and draws the label.
 * Visibility lives in the store and not in the overlays, so a change from F3 or the settings panel
 * shows at the next draw.
 */
#include "menu/frame_rate_label.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_system.h"

namespace menu {

// Each call closes a tenth of the gap: from 0.020 towards 0.030 gives 0.021.
float smoothFrameTime(float smoothed, float frameTime) { return smoothed + (frameTime - smoothed) * 0.1f; }

std::string frameRateText(float smoothed) {
  const float fps = smoothed > 0.0f ? 1.0f / smoothed : 0.0f;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", smoothed * 1000.0f, fps);
  return text;
}

bool frameRateShown() { return mf::Prefs::current().getInt(kFrameRateKey, 0) != 0; }
void setFrameRateShown(bool shown) { mf::Prefs::current().setInt(kFrameRateKey, shown ? 1 : 0); }

void toggleFrameRateOnKey(mf::World& world) {
  auto* ui = mf::ui::UiSystem::of(world);
  // Taking the key press uses it up, so a second overlay cannot flip the choice back.
  if (ui && ui->inputState().takeKeyDown("F3")) setFrameRateShown(!frameRateShown());
}

void drawFrameRate(mf::World& world, float smoothed) {
  if (!frameRateShown()) return;
  const int w = world.screen().width;
  const int h = world.screen().height;
  // 14 pixels on a 720-line screen, in proportion on others, with a few pixels to the edges.
  const int size = std::max(10, h * 14 / 720);
  const float inset = static_cast<float>(std::max(3, h * 4 / 720));
  // The text line is 1.3 times the font size high; at 1080 lines the size is 21 and the inset 6,
  // so the top is 1080 - 6 - 27.3 = 1046.7.
  mf::ui::Rect rect{inset, static_cast<float>(h) - inset - static_cast<float>(size) * 1.3f, static_cast<float>(w) / 2,
                    static_cast<float>(size) * 1.3f};
  mf::ui::GuiStyle style;
  style.alignment = mf::ui::TextAnchor::LowerLeft;
  style.fontSize = size;
  style.color = mf::Color{1, 1, 1, 0.85f};
  mf::ui::Gui::of(world).label(rect, style, frameRateText(smoothed));
}

}  // namespace menu
