#include "engine/anim/rolling_wheels.h"

#include <cmath>

#include "engine/anim/part_path.h"
#include "engine/core/enabled_list.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace mf {

MF_DESCRIBE(RollingWheels) { t.field("wheels", &RollingWheels::wheels).field("radius", &RollingWheels::radius); }

void RollingWheels::onEnable() {
  EnabledList<RollingWheels>::add(*this);
  placed_ = false;  // a car switched back on somewhere else has not rolled there
}
void RollingWheels::onDisable() { EnabledList<RollingWheels>::remove(*this); }

void RollingWheels::advance(float) {
  // The wheels exist once the object's model is built, after it first woke.
  if (!found_) {
    found_ = true;
    for (const std::string& path : wheels)
      for (SceneObject* part : anim::findParts(object(), path)) parts_.emplace_back(*part);
  }
  const Vec3 here = transform().position();
  if (placed_ && radius > 0) {
    const float travelled = dot(here - last_, transform().forward());
    angle_ = std::fmod(angle_ + travelled / radius * kRadToDeg, 360.0f);
    for (const Ref<SceneObject>& r : parts_)
      if (SceneObject* part = r.get()) part->transform().setLocalEulerAngles({angle_, 0, 0});
  }
  last_ = here;
  placed_ = true;
}

}  // namespace mf
