#pragma once
// GlRenderer: draws a RenderFrame with OpenGL 3.3 core, using only what OpenGL ES 3 also has.
// A frame is a sequence of passes: moving shapes are placed in the world on the CPU (static ones
// were placed once, when their set last changed); one shadow pass from the sun; for each camera in
// depth order its visible opaque shapes, the sky behind them, the transparent shapes and the
// billboards; then the UI, batched by texture. The 3D passes may draw at a fraction of the window
// (the render scale), scaled up before the UI, which is always drawn at full resolution. It draws
// into its own framebuffer, which present() copies to the window, or (drawToWindow) straight into
// the window's back buffer. Needs a current GL context for its whole life.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/frame.h"

namespace mf::render {

class GlyphAtlas;

// What the pixel cost of a frame is traded against.
struct RenderOptions {
  float renderScale = 1;     // of the window's size, for the 3D passes; 0.25 to 1
  int shadowMapSize = 1024;  // texels on a side; 0 draws no shadows
  // Static shapes placed once and culled by cells (true), or placed and culled one by one every
  // frame like moving ones (false). The quality ladder takes the one that is faster on the
  // renderer it runs on (see softwareRasterizer); the benchmark weighs the two.
  bool staticBatches = true;
  // Casters that keep still are drawn into a cached shadow map and copied from it each frame
  // (true), or every caster is drawn every frame (false); the same shadows either way.
  bool shadowCache = true;
};

class GlRenderer {
public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // False when the context lacks what the renderer needs; error() says what.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void setOptions(const RenderOptions& options);
  // Mesa's llvmpipe and its kind: rasterising on the CPU, where a whole cell of static scenery
  // costs more vertex and binning work than placing only the shapes in view (measured 1.3 to 1.5
  // times slower at 1280x720), while a GPU is spared the per-frame placement by the cells.
  bool softwareRasterizer() const { return software_; }
  const RenderOptions& options() const { return options_; }

  void draw(const RenderFrame& frame, GlyphAtlas& atlas, int width, int height);
  // Draws the warm-up frame (warm_up.h) off screen at `width` x `height` with each of `steps`, and
  // waits for it, so that the rasteriser's first-draw work is done before the first real frame.
  // Leaves nothing drawn and the options as they were; call it before the first draw.
  void warmUp(GlyphAtlas& atlas, int width, int height, const std::vector<RenderOptions>& steps);
  // Frames drawn from now on go straight into the window's back buffer (the default framebuffer,
  // which needs a depth buffer) instead of the renderer's own target: a software rasteriser then
  // spares a full-screen copy a frame. present() has nothing left to do, and readPixels() reads
  // the back buffer, which holds the frame only until the window's swap.
  void drawToWindow(bool on) { toWindow_ = on; }
  bool drawsToWindow() const { return toWindow_; }
  // Copies the last drawn frame to the default framebuffer of `width` x `height`.
  void present(int width, int height);
  // The last drawn frame as RGBA rows from the top.
  bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);

  const RenderStats& stats() const { return stats_; }
  // The cached shadow depth goes into each frame's map by a texel copy where the context has one,
  // else by a depth blit (OpenGL ES 3, WebGL 2). This takes the blit anyway, so that a desktop
  // test also draws the browser's way.
  void copyShadowsByBlit();

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
  bool software_ = false;
  bool toWindow_ = false, drawnToWindow_ = false;  // asked for, and how the last frame was drawn
  RenderOptions options_;
  RenderStats stats_;
};

}  // namespace mf::render
