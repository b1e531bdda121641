/*
 * Refreshes the flight instruments once a frame from the aircraft's transform and body. lateUpdate
 * writes the three labels, then picks the nearest tagged object in range and passes its position
 * to mark. That projects the point through the current camera and shows either the marker or the
 * arrow, never both. Text formatting is kept in free functions that need no scene, and missing
 * labels or widgets are skipped.
 */
#include "engine/kits/flight/hud_indicator.h"

#include <cmath>
#include <cstdio>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/kits/flight/camera_switcher.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/render_math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace mf {

MF_DESCRIBE(HudIndicator) {
  t.field("aircraft", &HudIndicator::aircraft);
  t.field("view", &HudIndicator::view);
  t.field("speedLabel", &HudIndicator::speedLabel);
  t.field("altitudeLabel", &HudIndicator::altitudeLabel);
  t.field("headingLabel", &HudIndicator::headingLabel);
  t.field("targetMarker", &HudIndicator::targetMarker);
  t.field("offscreenArrow", &HudIndicator::offscreenArrow);
  t.field("targetTags", &HudIndicator::targetTags);
  t.field("targetRange", &HudIndicator::targetRange);
  t.field("arrowRadius", &HudIndicator::arrowRadius);
  t.field("arrowRadiusY", &HudIndicator::arrowRadiusY);
  t.field("cockpitCameras", &HudIndicator::cockpitCameras);
}


std::string speedText(float kmh) {
  char b[32];
  std::snprintf(b, sizeof b, "%d km/h", static_cast<int>(std::lround(std::fabs(kmh))));
  return b;
}

std::string altitudeText(float metres) {
  char b[32];
  std::snprintf(b, sizeof b, "%d m", static_cast<int>(std::lround(metres)));
  return b;
}

std::string arrowIcon(Vec2 dir) {
  static const char* const kWays[] = {"point-up",   "point-up-right",  "point-right", "point-down-right",
                                      "point-down", "point-down-left", "point-left",  "point-up-left"};
  // Clockwise from up, on a canvas whose y runs down.
  const int way = static_cast<int>(std::lround(std::atan2(dir.x, -dir.y) * kRadToDeg / 45.0f));
  // The double modulo lifts negative steps into 0..7: up and left is -45 degrees, step -1, which
  // becomes 7, "point-up-left".
  return kWays[((way % 8) + 8) % 8];
}

std::string headingText(float degrees) {
  static const char* const kPoints[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  // Rounding comes before the modulo so that 359.6 becomes 0 and never prints as 360.
  int d = static_cast<int>(std::lround(degrees)) % 360;
  if (d < 0) d += 360;
  char b[32];
  // Adding 22 centres each 45 degree sector on its point: 45 gives 67 / 45 = 1, NE, while 350
  // gives 8, which wraps to N.
  std::snprintf(b, sizeof b, "%s %03d", kPoints[((d + 22) / 45) % 8], d);
  return b;
}

namespace {
void write(const Ref<SceneObject>& label, const std::string& text) {
  if (SceneObject* o = label.get())
    if (auto* t = o->getComponent<ui::Text>()) t->setText(text);
}

// A hidden widget keeps its last position, so callers may pass any point when shown is false.
void place(const Ref<SceneObject>& widget, bool shown, Vec2 at) {
  SceneObject* o = widget.get();
  if (!o) return;
  o->setActive(shown);
  if (!shown) return;
  if (auto* r = o->getComponent<ui::RectTransform>()) r->anchoredPosition = at;
}
}  // namespace

SceneObject* HudIndicator::nearestTarget(const Vec3& from) const {
  SceneObject* best = nullptr;
  // Distances are compared squared, which spares a root per object. Starting at the squared range
  // makes it the cut-off, and an object exactly at the range still counts.
  float bestDistance = targetRange * targetRange;
  for (const std::string& tag : targetTags)
    for (SceneObject* o : scene().findAllWithTag(tag)) {
      if (!o->activeInHierarchy()) continue;
      const float d = (o->transform().position() - from).lengthSquared();
      if (d <= bestDistance) {
        bestDistance = d;
        best = o;
      }
    }
  return best;
}

void HudIndicator::mark(const Vec3& point) {
  // Empty: the view the camera switcher shows, else the one the sound follows.
  SceneObject* eye = view.isEmpty() ? nullptr : &view.require();
  if (!eye)
    if (CameraSwitcher* s = CameraSwitcher::main(scene())) eye = s->shown();
  Camera* cam = eye ? eye->getComponent<Camera>() : Camera::listenerCamera(scene());
  // With no camera the widgets and mark_ keep their state from the last time they were set.
  if (!cam) return;
  const Transform& ct = cam->transform();
  const Screen& screen = world().screen();
  // The fallback ratio avoids dividing by a zero screen height.
  const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 16.0f / 9.0f;
  const render::Vec4 clip = render::transform4(
      render::perspective(cam->fieldOfView, aspect, cam->nearClip, cam->farClip) * render::viewMatrix(ct.position(), ct.rotation()),
      point);
  // The canvas is laid out at 1280 x 720 from its centre, y down.
  const Vec2 half{640, 360};
  // w must be positive before the division: a point behind the camera would otherwise be mirrored
  // into view. Comparing x and y with w tests the screen edges; depth is not tested.
  if (clip.w > 0 && std::fabs(clip.x) <= clip.w && std::fabs(clip.y) <= clip.w) {
    // Clip y runs up and the canvas down, hence the minus: a point halfway to the right and top
    // edges lands at 320, -180.
    mark_ = {clip.x / clip.w * half.x, -clip.y / clip.w * half.y};
    place(targetMarker, true, mark_);
    place(offscreenArrow, false, {});
    return;
  }
  // Off screen: the arrow points the way to turn, from the target's place in the camera's frame.
  const Vec3 local = ct.rotation().conjugate() * (point - ct.position());
  Vec2 dir{local.x, -local.y};
  const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  // A target straight behind has no sideways direction to normalise, so the arrow points down.
  dir = len > 1e-4f ? Vec2{dir.x / len, dir.y / len} : Vec2{0, 1};
  // Different radii turn the unit direction into a point on the ellipse: 0.6, -0.8 becomes 180,
  // -96.
  mark_ = {dir.x * arrowRadius, dir.y * arrowRadiusY};
  place(targetMarker, false, {});
  place(offscreenArrow, true, mark_);
  // The canvas draws no turned widgets, so the arrow is the icon of the nearest of eight ways.
  write(offscreenArrow, arrowIcon(dir));
}

void HudIndicator::lateUpdate() {
  SceneObject& plane = aircraft.isEmpty() ? object() : aircraft.require();
  const Transform& t = plane.transform();
  const Rigidbody* rb = plane.getComponent<Rigidbody>();
  // An aircraft without a Rigidbody shows 0 km/h.
  write(speedLabel, speedText(rb ? rb->velocity.length() * 3.6f : 0.0f));
  write(altitudeLabel, altitudeText(t.position().y));
  const Vec3 f = t.forward();
  write(headingLabel, headingText(std::atan2(f.x, f.z) * kRadToDeg));

  SceneObject* found = nearestTarget(t.position());
  // Stored before the early return, so target() goes empty in the same frame the last target
  // leaves range.
  target_ = found ? Ref<SceneObject>(*found) : Ref<SceneObject>();
  if (!found) {
    place(targetMarker, false, {});
    place(offscreenArrow, false, {});
    return;
  }
  mark(found->transform().position());
}

}  // namespace mf
