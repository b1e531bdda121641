/*
 * Tweens only the camera's local x to the current entry's, then advances the index.
 */
#include "movement/cammove.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/kits/tween/tween.h"
#include "engine/reflect/describe.h"

using namespace mf;

MF_DESCRIBE(cammove) {
  t.field("mCam", &cammove::mCam);
  t.field("trucks", &cammove::trucks);
  t.method("movingCam", &cammove::movingCam);
}

void cammove::movingCam() {
  const float x = trucks[index]->transform().localPosition().x;
  Tween::moveTo(*mCam, {{"x", x}, {"time", 0.5f}, {"islocal", true}, {"easetype", "linear"}});
  index += 1;
  // Wrapping here, after the increment, keeps the index valid for the next call.
  if (index == trucks.length()) index = 0;
}
