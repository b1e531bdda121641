#pragma once
// RenderSystem: in each rendered frame, builds the RenderFrame from the world and draws it with the
// GL renderer into the drawable size of World::screen(). Needs a current GL context.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/system.h"
#include "engine/render/frame.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/glyph_atlas.h"

namespace mf::render {

class RenderSystem : public System {
public:
  RenderSystem();
  bool ok() const { return renderer_.ok(); }
  const std::string& error() const { return renderer_.error(); }

  void render(World& world) override;

  // Writes the last drawn frame to a PNG file.
  bool screenshot(const std::string& path, std::string& error);

  GlRenderer& renderer() { return renderer_; }
  GlyphAtlas& atlas() { return atlas_; }
  const RenderFrame& lastFrame() const { return frame_; }
  const RenderStats& stats() const { return renderer_.stats(); }

  static RenderSystem* of(World& world);

private:
  GlyphAtlas atlas_;
  GlRenderer renderer_;
  RenderFrame frame_;
};

}  // namespace mf::render
