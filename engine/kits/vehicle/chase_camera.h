#pragma once
// ChaseCamera: the one camera rig that follows the car being driven. It moves its own object
// (the camera sits on it or below it) behind and above the target, eases towards that place and
// heading so bumps and turns do not jerk the view, and looks at the target. With `target` empty it
// follows the active vehicle (VehicleController::active). Distance and height may be changed at
// any time; the rig eases to the new place. The look axes and drags swing it round the target
// (LookOrbit), and it comes back behind after a moment without them.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/look_orbit.h"

namespace mf {

class Scene;
class SceneObject;

class ChaseCamera : public Behaviour {
  MF_COMPONENT(ChaseCamera, Behaviour)
public:
  Ref<SceneObject> target;    // empty: the active vehicle
  float distance = 6.5f;      // behind the target, along its heading on the ground plane
  float height = 2.2f;        // above the target
  float lookHeight = 1.0f;    // the point looked at, above the target's origin
  float followRate = 10.0f;   // per second: how quickly the rig closes on its place
  float turnRate = 4.0f;      // per second: how quickly it swings round behind a turning target

  // The shared rig: the chase camera enabled last among those still enabled, or null.
  static ChaseCamera* main(Scene& scene);

  void lateUpdate() override;
  // Puts the rig at its place at once, as on the first frame it follows a target.
  void snap();

protected:
  void onEnable() override;
  void onDisable() override;

private:
  SceneObject* followed() const;
  void place(float dt);
  Vec3 heading_ = Vec3::forward();
  ui::LookOrbit orbit_;
  bool placed_ = false;
};

}  // namespace mf
