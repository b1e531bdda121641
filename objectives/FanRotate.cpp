#include "objectives/FanRotate.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

using namespace mf;

MF_DESCRIBE(FanRotate) {
  t.field("speed", &FanRotate::speed);
  t.field("RotateAxis", &FanRotate::RotateAxis);
}

void FanRotate::fixedUpdate() {
  // Per step, not per second: a fan's pace is set in steps by whoever placed it.
  Vec3 axis = Vec3::right();
  if (RotateAxis == Axis::Y) axis = Vec3::up();
  if (RotateAxis == Axis::Z) axis = Vec3::forward();
  transform().setLocalRotation(transform().localRotation() * Quat::angleAxis(speed, axis));
}
