#pragma once
// RenderSystem: in each rendered frame, builds the RenderFrame from the world and draws it with the
// GL renderer into the drawable size of World::screen(). Needs a current GL context.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/system.h"
#include "engine/render/frame.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/graphics_quality.h"

namespace mf::render {

class RenderSystem : public System {
public:
  RenderSystem();
  bool ok() const { return renderer_.ok(); }
  const std::string& error() const { return renderer_.error(); }

  void render(World& world) override;

  // The graphics quality level as stored by the settings (nothing: AUTO); see graphics_quality.h.
  void setQuality(std::optional<int> stored);
  // Whether AUTO follows the measured frame time (off for screenshots, which should look the same
  // on every machine: AUTO then holds its starting step).
  void setAdaptive(bool on) { adaptive_ = on; }
  // The frame time AUTO holds (AutoQuality::setBudget).
  void setFrameBudget(double seconds) { auto_.setBudget(seconds); }
  // Fixed options instead of a quality level, until setQuality is called again.
  void setOptions(const RenderOptions& options);

  // Before the first frame: draws the renderer's warm-up frame at the window's size with every
  // quality step AUTO may take, so that no later frame pays for a first draw.
  void warmUp(int width, int height);

  // Writes the last drawn frame to a PNG file (also after the window swapped it away).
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
  std::optional<int> quality_;
  bool fixedOptions_ = false;
  bool adaptive_ = true;
  AutoQuality auto_;
  int lastStep_ = -1;  // the quality step of the last frame, for the frame log
  int lastWidth_ = 0, lastHeight_ = 0;  // the size the last frame was drawn at
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;
};

}  // namespace mf::render
