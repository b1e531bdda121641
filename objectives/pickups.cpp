#include "objectives/pickups.h"

#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"
#include "objectives/pickup_rules.h"

using namespace mf;
using objectives::Pickup;

MF_DESCRIBE(pickups) {
  t.field("healthimg", &pickups::healthimg).field("coinimg", &pickups::coinimg).field("healthbar", &pickups::healthbar);
  t.method("waitoff", &pickups::waitoff);
}

void pickups::onTriggerEnter(Collider& other) {
  SceneObject& item = other.object();
  switch (objectives::pickupOf(item)) {
    case Pickup::Coin:
      coinimg->setActive(true);
      Prefs::current().addInt("Cash", objectives::kCoinValue);
      break;
    case Pickup::Health:
      healthimg->setActive(true);
      objectives::heal(*healthbar);
      break;
    case Pickup::None:
      return;
  }
  item.setActive(false);
  invoke(&pickups::waitoff, objectives::kFeedbackTime);
}

void pickups::waitoff() {
  coinimg->setActive(false);
  healthimg->setActive(false);
}
