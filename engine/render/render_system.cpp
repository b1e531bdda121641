#include "engine/render/render_system.h"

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
    RenderOptions options = kQualitySteps[step];
    options.staticBatches = !renderer_.softwareRasterizer();
    renderer_.setOptions(options);
  }
  lastFrame_ = now;
  buildFrame(world, atlas_, frame_);
  renderer_.draw(frame_, atlas_, world.screen().width, world.screen().height);
}

bool RenderSystem::screenshot(const std::string& path, std::string& error) {
  Image image;
  if (!renderer_.readPixels(image.rgba, image.width, image.height)) {
    error = path + ": nothing has been drawn yet";
    return false;
  }
  // The frame keeps no alpha of its own meaning; a screenshot is opaque.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return writePng(path, image, error);
}

}  // namespace mf::render
