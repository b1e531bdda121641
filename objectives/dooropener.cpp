/*
 * Swings a door by tween, each toggle heading for the angle that opened selects and then flipping
 * that flag. start raises testing as a one-shot request, which the next update serves and clears;
 * raising it again later gives one more toggle.
 */
#include "objectives/dooropener.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/kits/tween/tween.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "objectives/prop_tween.h"

using namespace mf;

MF_DESCRIBE(dooropener) {
  t.field("startangle", &dooropener::startangle);
  t.field("endangle", &dooropener::endangle);
  t.field("speed", &dooropener::speed);
  t.field("opened", &dooropener::opened);
  t.field("testing", &dooropener::testing);
  t.field("a", &dooropener::a);
  t.method("openercloser", &dooropener::openercloser);
  t.method("closedoor", &dooropener::closedoor);
}

void dooropener::start() { testing = true; }

void dooropener::update() {
  if (!testing) return;
  openercloser();
  testing = false;
}

void dooropener::openercloser() {
  // The angle is chosen before the flag flips. With the defaults, the first call turns to
  // startangle, 0, and leaves opened true; the second turns to endangle, 90, and leaves it false.
  Tween::rotateTo(object(), props::linearTween(a, opened ? endangle : startangle, speed));
  opened = !opened;
}

void dooropener::onTriggerEnter(Collider& other) {
  if (other.object().compareTag(kOpensFor)) openercloser();
}

void dooropener::onTriggerExit(Collider& other) {
  if (!other.object().compareTag(kOpensFor)) return;
  openercloser();
  // closedoor only plays an animation and leaves opened alone, so it does not shift the order of
  // the toggles.
  invoke(&dooropener::closedoor, kCloseDelay);
}

void dooropener::closedoor() { Ref<Animator>(object().getComponent<Animator>())->play("door1"); }
