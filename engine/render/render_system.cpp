#include "engine/render/render_system.h"

#include "engine/core/frame_notes.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/frame_builder.h"
#include "engine/render/png_file.h"

namespace mf::render {

RenderSystem::RenderSystem() {
  if (!atlas_.ok()) log::warning("render: " + atlas_.error() + "; text is not drawn");
}

RenderSystem* RenderSystem::of(World& world) { return world.findSystem<RenderSystem>(); }

void RenderSystem::setQuality(std::optional<int> stored) {
  if (stored != quality_ || fixedOptions_) auto_.reset();
  quality_ = stored;
  fixedOptions_ = false;
}

void RenderSystem::setOptions(const RenderOptions& options) {
  fixedOptions_ = true;
  renderer_.setOptions(options);
}

void RenderSystem::render(World& world) {
  auto now = std::chrono::steady_clock::now();
  if (!fixedOptions_) {
    int step = auto_.step();
    if (auto fixed = fixedQualityStep(quality_)) step = *fixed;
    else if (adaptive_ && lastFrame_) step = auto_.frame(std::chrono::duration<double>(now - *lastFrame_).count());
    if (step != lastStep_ && frame_notes::recording())
      frame_notes::add("quality step " + std::to_string(lastStep_) + " to " + std::to_string(step));
    lastStep_ = step;
    RenderOptions options = kQualitySteps[step];
    options.staticBatches = !renderer_.softwareRasterizer();
    renderer_.setOptions(options);
  }
  lastFrame_ = now;
  {
    frame_notes::Timed t("frame built");
    buildFrame(world, atlas_, frame_);
  }
  frame_notes::Timed t("drawn");
  lastWidth_ = world.screen().width;
  lastHeight_ = world.screen().height;
  renderer_.draw(frame_, atlas_, lastWidth_, lastHeight_);
}

void RenderSystem::warmUp(int width, int height) {
  std::vector<RenderOptions> steps;
  for (RenderOptions step : kQualitySteps) {
    step.staticBatches = !renderer_.softwareRasterizer();
    steps.push_back(step);
  }
  renderer_.warmUp(atlas_, width, height, steps);
}

bool RenderSystem::screenshot(const std::string& path, std::string& error) {
  Image image;
  // A frame drawn into the window is gone from its back buffer once the window swapped: the same
  // frame is drawn there again, the very pixels the player saw, and read before any swap.
  if (renderer_.drawsToWindow() && lastWidth_ > 0) renderer_.draw(frame_, atlas_, lastWidth_, lastHeight_);
  if (!renderer_.readPixels(image.rgba, image.width, image.height)) {
    error = path + ": nothing has been drawn yet";
    return false;
  }
  // The frame keeps no alpha of its own meaning; a screenshot is opaque.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return writePng(path, image, error);
}

}  // namespace mf::render
