/*
 * Passes whatever the body touches to the shared pickup rules, along with the icons, the health
 * bar and a callback for coins. When something was collected, waitoff is scheduled to clear the
 * feedback.
 */
#include "objectives/newpick.h"

#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "gameplay/levelmanager_KT.h"
#include "objectives/pickup_rules.h"

using namespace mf;

MF_DESCRIBE(newpick) {
  t.field("healthimg", &newpick::healthimg)
      .field("coinimg", &newpick::coinimg)
      .field("coins", &newpick::coins)
      .field("healthbar", &newpick::healthbar);
  t.method("coinseffect", &newpick::coinseffect).method("waitoff", &newpick::waitoff);
}

void newpick::onTriggerEnter(Collider& other) {
  const bool collected = objectives::collect(other.object(), coinimg, healthimg, healthbar, [this] {
    coins->setActive(true);
    levelmanager_KT::instance->coinscount(objectives::kCoinValue);
  });
  if (collected) invoke(&newpick::waitoff, objectives::kFeedbackTime);
}

// Shows the burst alone: no coins are counted here, unlike in the pickup callback.
void newpick::coinseffect() {
  coins->setActive(true);
  invoke(&newpick::waitoff, objectives::kFeedbackTime);
}

// Hides all three whichever was shown, so no record of the pickup's kind is needed.
void newpick::waitoff() {
  coinimg->setActive(false);
  healthimg->setActive(false);
  coins->setActive(false);
}
