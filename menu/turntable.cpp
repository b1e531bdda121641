#include "menu/turntable.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/describe.h"

MF_DESCRIBE(turntable) { t.field("degreesPerSecond", &turntable::degreesPerSecond); }

void turntable::update() {
  // Scaling by the frame time keeps the speed even: 30 degrees per second over a 0.02 s frame
  // turns 0.6 degrees.
  mf::Quat turn = mf::Quat::fromEulerDegrees(0, degreesPerSecond * time().deltaTime, 0);
  transform().setLocalRotation(turn * transform().localRotation());
}
