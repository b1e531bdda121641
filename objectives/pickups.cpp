/*
 * Turns trigger contacts into collections through the shared collect(), supplying its own coin
 * payment, and hides the feedback icons after a delay.
 */
#include "objectives/pickups.h"

#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"
#include "objectives/pickup_rules.h"

using namespace mf;

MF_DESCRIBE(pickups) {
  t.field("healthimg", &pickups::healthimg).field("coinimg", &pickups::coinimg).field("healthbar", &pickups::healthbar);
  t.method("waitoff", &pickups::waitoff);
}

void pickups::onTriggerEnter(Collider& other) {
  const bool collected = objectives::collect(other.object(), coinimg, healthimg, healthbar,
                                             [] { Prefs::current().addInt("Cash", objectives::kCoinValue); });
  if (collected) invoke(&pickups::waitoff, objectives::kFeedbackTime);
}

void pickups::waitoff() {
  // One callback serves both kinds of pickup, so it hides both icons without asking which was
  // shown.
  coinimg->setActive(false);
  healthimg->setActive(false);
}
