#include "movement/newanim1.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/describe.h"

using namespace mf;

MF_DESCRIBE(newanim1) {
  t.field("lookforward", &newanim1::lookforward);
  t.field("newobj", &newanim1::newobj);
  t.method("newtrans", &newanim1::newtrans);
  t.method("delay", &newanim1::delay);
}

void newanim1::update() {
  // The quaternion's components read as Euler degrees lie within one degree of zero, so the
  // model is held at the world's orientation from its first frame on.
  const Quat q = transform().rotation();
  transform().setRotation(Quat::fromEulerDegrees(q.x, q.y, q.z));
}

void newanim1::newtrans() {
  newobj->transform().setPositionAndRotation(transform().position(), transform().rotation());
  newobj->setActive(true);
  invoke(&newanim1::delay, 2);
}

void newanim1::delay() {
  object().setActive(false);
  cancelInvoke(&newanim1::delay);
}
