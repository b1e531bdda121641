/*
 * Shows two neighbouring icons each time the object is enabled and opens the matching page when
 * one is pressed. iconshow stores the shown indices in first and second, which the press handlers
 * use, because current has already moved on by then.
 */
#include "menu/crosspromoz.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/platform/network.h"
#include "engine/platform/web_address.h"
#include "engine/reflect/describe.h"
#include "engine/ui/image.h"

MF_DESCRIBE(crosspromoz) {
  t.field("icons", &crosspromoz::icons)
      .field("placeholder", &crosspromoz::placeholder)
      .field("current", &crosspromoz::current)
      .field("first", &crosspromoz::first)
      .field("second", &crosspromoz::second)
      .field("gameurls", &crosspromoz::gameurls);
  t.method("iconpres1", &crosspromoz::iconpres1).method("iconpres2", &crosspromoz::iconpres2);
}

void crosspromoz::onEnable() { iconshow(); }

void crosspromoz::iconshow() {
  first = current;
  second = current + 1;
  // The pair moves on by one icon: with 4 icons, successive openings show 0 and 1, 1 and 2, 2 and
  // 3, then 0 and 1 again. At least two icons are needed.
  if (current > icons.length() - 2) {
    current = 0;
    first = 0;
    second = 1;
  }
  mf::Ref<mf::ui::Image>(placeholder[0]->getComponent<mf::ui::Image>())->sprite = icons[first];
  mf::Ref<mf::ui::Image>(placeholder[1]->getComponent<mf::ui::Image>())->sprite = icons[second];
  mf::Ref<mf::Animator>(object().getComponent<mf::Animator>())->play("crosspromo");
  ++current;
}

void crosspromoz::iconpres1() {
  // gameurls runs parallel to icons, so both lists must keep the same order.
  if (mf::platform::networkReachable()) mf::platform::openWebAddress(gameurls[first]);
}

void crosspromoz::iconpres2() {
  if (mf::platform::networkReachable()) mf::platform::openWebAddress(gameurls[second]);
}
