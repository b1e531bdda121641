#include "engine/kits/minimap/minimap.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace mf {

MF_DESCRIBE(Minimap) {
  t.field("player", &Minimap::player);
  t.field("mapCamera", &Minimap::mapCamera);
  t.field("height", &Minimap::height);
  t.field("viewHeight", &Minimap::viewHeight);
  t.field("size", &Minimap::size);
  t.field("aspect", &Minimap::aspect);
  t.field("margin", &Minimap::margin);
  t.field("corner", &Minimap::corner);
  t.field("rotateWithPlayer", &Minimap::rotateWithPlayer);
  t.field("frame", &Minimap::frame);
}

void Minimap::follow() {
  Camera* cam = mapCamera ? mapCamera.get() : object().getComponent<Camera>();
  if (!cam) throw MissingReference("the minimap has no camera");
  const Transform& target = player->transform();

  // The screen's own shape when there is one, so the map stays square on any aspect ratio.
  const Screen& screen = world().screen();
  const float a = screen.width > 0 && screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height)
                                                        : (aspect > 0 ? aspect : 1.0f);
  const float h = size;
  const float w = size / a;
  const float mx = margin / a;
  const bool right = corner == ScreenCorner::TopRight || corner == ScreenCorner::BottomRight;
  const bool top = corner == ScreenCorner::TopRight || corner == ScreenCorner::TopLeft;
  cam->viewportSize = {w, h};
  cam->viewportOrigin = {right ? 1.0f - w - mx : mx, top ? 1.0f - h - margin : margin};
  if (const auto* rt = frame ? frame->getComponent<ui::RectTransform>() : nullptr; rt && screen.width > 0 && screen.height > 0) {
    // Screen pixels, y down; the viewport runs from the bottom left, 0 to 1.
    const ui::Rect r = rt->screenRect();
    const float sw = static_cast<float>(screen.width), sh = static_cast<float>(screen.height);
    cam->viewportSize = {r.height / sw, r.height / sh};
    cam->viewportOrigin = {(r.x + r.width - r.height) / sw, 1.0f - (r.y + r.height) / sh};
  }
  cam->orthographic = true;
  cam->orthographicSize = viewHeight * 0.5f;
  cam->clearFlags = CameraClear::DepthOnly;
  cam->audioListener = false;
  if (cam->depth < 1.0f) cam->depth = 1.0f;  // over the main view
  // The map belongs to the HUD it fills: while that is hidden (the story, a cut-scene's panels), so is
  // the map, instead of floating over the picture.
  if (frame) cam->setEnabled(frame->activeInHierarchy());

  Transform& t = cam->transform();
  t.setPosition(target.position() + Vec3{0, height, 0});
  const float yaw = rotateWithPlayer ? target.eulerAngles().y : 0.0f;
  t.setRotation(Quat::fromEulerDegrees(90.0f, yaw, 0.0f));
}

void minimap::install(World& world) {
  render::install(world);
  (void)Minimap::staticType();
}

}  // namespace mf
