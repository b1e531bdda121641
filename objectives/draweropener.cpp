/*
 * Slides a drawer by tween, with opened deciding both the target and the duration of each move.
 * testing asks for the single toggle of the first update.
 */
#include "objectives/draweropener.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "objectives/prop_tween.h"

using namespace mf;

MF_DESCRIBE(draweropener) {
  t.field("startlength", &draweropener::startlength);
  t.field("endlength", &draweropener::endlength);
  t.field("speed", &draweropener::speed);
  t.field("opened", &draweropener::opened);
  t.field("testing", &draweropener::testing);
  t.field("a", &draweropener::a);
  t.method("drawer", &draweropener::drawer);
}

void draweropener::start() { testing = true; }

void draweropener::update() {
  if (!testing) return;
  drawer();
  testing = false;
}

void draweropener::drawer() {
  // Both choices read opened before it flips: false moves to startlength over speed seconds, true
  // to endlength over 0.5 s.
  Tween::moveTo(object(), props::linearTween(a, opened ? endlength : startlength, opened ? kCloseTime : speed));
  opened = !opened;
}
