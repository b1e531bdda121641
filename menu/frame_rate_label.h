#pragma once
// The frame-time overlay shared by fpsDisplay and its twin fpsDisplay1: smoothed frame time and
// frame rate in small white letters in the bottom-left corner, inside the margin that the menus and
// the HUD keep free. It is off unless the player switches it on, in Settings or with F3 anywhere;
// the choice is stored under "framerate" (0 or 1) and kept between runs.
#include <string>

namespace mf {
class World;
}

namespace menu {

inline constexpr const char* kFrameRateKey = "framerate";

// One step of the exponential smoothing (factor 0.1) of the frame time.
float smoothFrameTime(float smoothed, float frameTime);
// "16.7 ms (60 fps)"; a smoothed time of 0 (the very first frame) reads as 0 fps, not infinity.
std::string frameRateText(float smoothed);
bool frameRateShown();
void setFrameRateShown(bool shown);
// F3 flips the stored choice, once per frame however many overlays a scene carries.
void toggleFrameRateOnKey(mf::World& world);
void drawFrameRate(mf::World& world, float smoothed);

}  // namespace menu
