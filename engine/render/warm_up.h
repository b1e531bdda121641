#pragma once
// The warm-up frame: one of every kind of draw the renderer makes (shadow casters, opaque, unlit and
// transparent shapes, the sky, billboards, a second camera that clears, and UI quads that are
// plain, text and sprite). A software rasteriser compiles a program's code for each state it is
// drawn with on its first such draw, tens of milliseconds each; drawing this frame off screen
// before the first real one moves that work out of the frames a player sees.
#include <string_view>

#include "engine/render/frame.h"

namespace mf::render {

// The sprite path the warm-up frame names for its sprite quad; the renderer stands a small
// mipmapped texture in for it while it warms up.
inline constexpr std::string_view kWarmUpSprite = "(warm-up sprite)";

RenderFrame warmUpFrame(int width, int height);

}  // namespace mf::render
