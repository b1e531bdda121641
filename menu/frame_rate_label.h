#pragma once
// The frame-time overlay shared by fpsDisplay and its twin fpsDisplay1: smoothed frame time and
// frame rate, white, in the top-left corner, a tenth of the screen high.
#include <string>

namespace mf {
class World;
}

namespace menu {

// One step of the exponential smoothing (factor 0.1) of the frame time.
float smoothFrameTime(float smoothed, float frameTime);
// "16.7 ms (60 fps)"; a smoothed time of 0 (the very first frame) reads as 0 fps, not infinity.
std::string frameRateText(float smoothed);
void drawFrameRate(mf::World& world, float smoothed);

}  // namespace menu
