#pragma once
// Camera: what a view of the scene is drawn with. The renderer draws every active camera in depth
// order, each into its own viewport (a rectangle in screen fractions, origin bottom-left).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/codec.h"

namespace mf {

enum class CameraClear { Skybox, SolidColor, DepthOnly };

class Camera : public Component {
  MF_COMPONENT(Camera, Component)
public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float depth = 0.0f;          // lower draws first
  Vec2 viewportOrigin{0, 0};
  Vec2 viewportSize{1, 1};
  CameraClear clearFlags = CameraClear::Skybox;
  Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height, in world units
  // The sound listener sits on the lowest-depth active camera that has this set. Overlays such as
  // the minimap clear it so the listener stays with the main view.
  bool audioListener = true;
  // The sun's shadows cover the view of the first drawn camera that has this set, or else of the
  // first drawn camera: an inset view with a scene of its own (the shop's showcase) sets it.
  bool shadowFocus = false;

  // Enabled cameras on active objects, sorted by depth (ties keep the order they were enabled in).
  static std::vector<Camera*> activeCameras(Scene& scene);
  // The camera the sound listener follows, or null.
  static Camera* listenerCamera(Scene& scene);

protected:
  void onEnable() override;
  void onDisable() override;
};

namespace render {
// Registers the camera type by name, for scene files (no system: the renderer draws them).
void install(World& world);
}  // namespace render

}  // namespace mf

MF_ENUM(mf::CameraClear, "Skybox", "SolidColor", "DepthOnly");
