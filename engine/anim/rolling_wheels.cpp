#include "engine/anim/rolling_wheels.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/part_path.h"
#include "engine/core/enabled_list.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace mf {

MF_DESCRIBE(RollingWheels) {
  t.field("wheels", &RollingWheels::wheels)
      .field("steering", &RollingWheels::steering)
      .field("radius", &RollingWheels::radius)
      .field("wheelbase", &RollingWheels::wheelbase)
      .field("maxSteer", &RollingWheels::maxSteer);
}

namespace {

// How long the steering takes to follow most of the way to a new bend, in seconds.
constexpr float kSteerEase = 0.15f;

float headingOf(const Vec3& forward) { return std::atan2(forward.x, forward.z) * kRadToDeg; }

}  // namespace

void RollingWheels::onEnable() {
  EnabledList<RollingWheels>::add(*this);
  placed_ = false;  // a car switched back on somewhere else has not rolled there
}
void RollingWheels::onDisable() { EnabledList<RollingWheels>::remove(*this); }

void RollingWheels::findWheels() {
  found_ = true;
  std::vector<SceneObject*> steered;
  for (const std::string& path : steering)
    for (SceneObject* part : anim::findParts(object(), path)) steered.push_back(part);
  for (const std::string& path : wheels)
    for (SceneObject* part : anim::findParts(object(), path))
      parts_.push_back({Ref<SceneObject>(*part), std::find(steered.begin(), steered.end(), part) != steered.end()});
}

void RollingWheels::advance(float dt) {
  // The wheels exist once the object's model is built, after it first woke.
  if (!found_) findWheels();
  const Vec3 here = transform().position();
  const Vec3 forward = transform().forward();
  const float heading = headingOf(forward);
  if (placed_ && radius > 0) {
    const float travelled = dot(here - last_, forward);
    angle_ = std::fmod(angle_ + travelled / radius * kRadToDeg, 360.0f);
    // A car that follows a bend of curvature k steers by atan(wheelbase * k); standing, it keeps
    // its wheels where they were.
    if (std::fabs(travelled) > 1e-4f) {
      const float turned = std::remainder(heading - lastHeading_, 360.0f) * kDegToRad;
      const float target = std::clamp(std::atan(wheelbase * turned / travelled) * kRadToDeg, -maxSteer, maxSteer);
      steer_ += (target - steer_) * std::min(1.0f, dt / kSteerEase);
    }
    for (const Wheel& w : parts_)
      if (SceneObject* part = w.part.get()) part->transform().setLocalEulerAngles({angle_, w.steers ? steer_ : 0, 0});
  }
  last_ = here;
  lastHeading_ = heading;
  placed_ = true;
}

}  // namespace mf
