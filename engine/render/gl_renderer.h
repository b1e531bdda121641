#pragma once
// GlRenderer: draws a RenderFrame with OpenGL 3.3 core, using only what OpenGL ES 3 also has.
// Each frame the shapes are placed in the world once, into one vertex buffer; then one shadow
// pass from the sun, each camera in depth order (its visible opaque shapes in one draw, the sky
// behind them, the transparent shapes in one more, billboards), and the UI, batched by texture. It draws into its own framebuffer, so screenshots read exactly what was drawn, and
// present() copies that to the window. Needs a current GL context for its whole life.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/frame.h"

namespace mf::render {

class GlyphAtlas;

class GlRenderer {
public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // False when the context lacks what the renderer needs; error() says what.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void draw(const RenderFrame& frame, GlyphAtlas& atlas, int width, int height);
  // Copies the last drawn frame to the default framebuffer of `width` x `height`.
  void present(int width, int height);
  // The last drawn frame as RGBA rows from the top.
  bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);

  const RenderStats& stats() const { return stats_; }

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
  RenderStats stats_;
};

}  // namespace mf::render
