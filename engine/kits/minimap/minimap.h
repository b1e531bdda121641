#pragma once
// Minimap: keeps a top-down camera over the tracked player, drawn into one corner of the screen
// above the main view. The level manager points `player` at whichever body is active.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/reflect/codec.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace mf {

enum class ScreenCorner { TopRight, TopLeft, BottomRight, BottomLeft };

class Minimap : public Behaviour {
  MF_COMPONENT(Minimap, Behaviour)
public:
  Ref<SceneObject> player;   // the tracked transform's object
  Ref<Camera> mapCamera;     // empty: the Camera on this object
  float height = 60.0f;      // above the player
  float viewHeight = 40.0f;  // world units shown top to bottom
  float size = 0.25f;        // viewport side, as a fraction of the screen height
  float aspect = 16.0f / 9.0f;  // screen width over height, used only when there is no screen (headless)
  float margin = 0.02f;
  ScreenCorner corner = ScreenCorner::TopRight;
  // A rectangle of the UI that the map fills (its height, kept square), so that the HUD's layout,
  // safe area included, places it; empty: the corner and margin above.
  Ref<SceneObject> frame;
  bool rotateWithPlayer = false;  // heading up instead of north up

  void setPlayer(SceneObject& target) { player = Ref<SceneObject>(target); }
  // Places the camera now; lateUpdate does it every frame.
  void follow();

  void lateUpdate() override { follow(); }
};

namespace minimap {
// Registers Minimap by name for scene files; it follows its player in lateUpdate.
void install(World& world);
}  // namespace minimap

}  // namespace mf

MF_ENUM(mf::ScreenCorner, "TopRight", "TopLeft", "BottomRight", "BottomLeft");
