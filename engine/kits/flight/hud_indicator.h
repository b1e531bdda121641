#pragma once
// HudIndicator: the flying car's instruments. Every frame it writes the speed (km/h), the altitude
// (m above the city's ground level) and the compass heading into their labels, and marks the
// nearest enemy in range: a marker over it while it is in view, otherwise an arrow at the edge of
// the screen pointing the way to turn. It also holds the aircraft's cockpit cameras, which the
// game hands to the camera switcher.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace mf {

class SceneObject;

class HudIndicator : public Behaviour {
  MF_COMPONENT(HudIndicator, Behaviour)
public:
  Ref<SceneObject> aircraft;        // empty: this object
  Ref<SceneObject> view;            // the camera drawn on; empty: the camera switcher's view
  Ref<SceneObject> speedLabel;      // Text labels
  Ref<SceneObject> altitudeLabel;
  Ref<SceneObject> headingLabel;
  Ref<SceneObject> targetMarker;    // UI objects, placed on the canvas
  Ref<SceneObject> offscreenArrow;
  List<std::string> targetTags{"Enemy"};
  float targetRange = 500;          // m
  // The off-screen arrow rides an ellipse round the centre of the screen, this far across and up
  // (canvas units): flat enough to stay clear of the counters and the clock along the top.
  float arrowRadius = 300;
  float arrowRadiusY = 120;
  List<Ref<SceneObject>> cockpitCameras;

  // The target marked in the last frame, or null.
  SceneObject* target() const { return target_.get(); }
  // Canvas position (from the centre, y down) where the marker or the arrow was put.
  Vec2 markPosition() const { return mark_; }

  void lateUpdate() override;

private:
  SceneObject* nearestTarget(const Vec3& from) const;
  void mark(const Vec3& point);
  Ref<SceneObject> target_;
  Vec2 mark_;
};

// What the HUD prints: "123 km/h", "45 m", "NE 045".
std::string speedText(float kmh);
std::string altitudeText(float metres);
std::string headingText(float degrees);
// The icon of the off-screen arrow for a direction on the canvas (y down): "point-up", ...
std::string arrowIcon(Vec2 dir);

}  // namespace mf
