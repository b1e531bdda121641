#pragma once
// Inspector: the developer overlay on F1 (Dear ImGui). It shows the scene tree, the selected
// object's components with their fields through reflection (editable: Enter applies the text),
// the pending delayed calls and routines, and the frame timings and draw counts. It draws on the
// window after the game's frame, so screenshots never contain it.
#include <array>
#include <memory>
#include <string>

#include "engine/core/handle.h"

namespace mf {
class World;
class SceneObject;
namespace platform {
class Window;
}
namespace render {
class RenderSystem;
}
}  // namespace mf

namespace mf::app {

class Inspector {
public:
  // Null when this build has no inspector.
  static std::unique_ptr<Inspector> create(platform::Window& window, render::RenderSystem& renderer);
  ~Inspector();

  bool visible() const { return visible_; }
  // Draws the overlay when visible; call after the frame was presented, before the swap.
  void draw(World& world);

private:
  Inspector(platform::Window& window, render::RenderSystem& renderer);
  void tree(SceneObject& o);
  void components(SceneObject& o);

  platform::Window& window_;
  render::RenderSystem& renderer_;
  bool visible_ = false;
  Handle selected_;
  std::array<float, 240> frameMs_{};
  std::size_t frameAt_ = 0;
  std::string editText_;
  std::string status_;
};

}  // namespace mf::app
