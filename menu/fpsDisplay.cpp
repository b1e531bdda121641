/*
 * Each update lets F3 flip the stored choice and moves the smoothed time on; the GUI step draws
 * it.
 */
#include "menu/fpsDisplay.h"

#include "engine/core/time.h"
#include "engine/reflect/describe.h"
#include "menu/frame_rate_label.h"

MF_DESCRIBE(fpsDisplay) {}

void fpsDisplay::update() {
  menu::toggleFrameRateOnKey(world());
  deltaTime = menu::smoothFrameTime(deltaTime, time().unscaledDeltaTime);
}
void fpsDisplay::onGui() { menu::drawFrameRate(world(), deltaTime); }
