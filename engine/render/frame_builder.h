#pragma once
// Builds a RenderFrame from the running world: every active MeshRenderer, the scene's cameras (but
// none that a later camera covers wholly) and lighting (RenderSettings), what other engine parts
// add through frame sources (particles, camera components), and the UI draw list.
#include <functional>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/frame.h"
#include "engine/render/glyph_atlas.h"

namespace mf {
class World;
struct Screen;
}  // namespace mf

namespace mf::render {

// A camera by pose and lens; orthoSize > 0 makes it orthographic (half the view's height in metres).
struct CameraSetup {
  Vec3 position{0, 2, -10};
  Quat rotation;
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
  float orthoSize = 0;
  Viewport viewport;
  bool sky = true;
  Color clear{0.1f, 0.1f, 0.12f, 1};
  int depth = 0;
  bool shadowFocus = false;
};

RenderCamera toRenderCamera(const CameraSetup& c, const Screen& screen);

// Per-scene render state.
class RenderSettings : public SceneService {
public:
  explicit RenderSettings(Scene&) {}
  Lighting lighting;
  std::vector<CameraSetup> cameras;  // with none anywhere, a default view of the origin is drawn
  // Called each frame to add items, billboards or cameras.
  std::vector<std::function<void(World&, RenderFrame&)>> sources;
};

void buildFrame(World& world, GlyphAtlas& atlas, RenderFrame& out);

}  // namespace mf::render
