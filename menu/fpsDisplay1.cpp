/*
 * The update step handles F3 and feeds the running average in deltaTime, which the GUI step hands
 * to the label.
 */
#include "menu/fpsDisplay1.h"

#include "engine/core/time.h"
#include "engine/reflect/describe.h"
#include "menu/frame_rate_label.h"

MF_DESCRIBE(fpsDisplay1) {}

void fpsDisplay1::update() {
  menu::toggleFrameRateOnKey(world());
  deltaTime = menu::smoothFrameTime(deltaTime, time().unscaledDeltaTime);
}
void fpsDisplay1::onGui() { menu::drawFrameRate(world(), deltaTime); }
