/*
 * Passes the building's break on to targetDown with its reward; OnBroken is registered so that it
 * can be called by name.
 */
#include "combat/BuildingTarget.h"

#include "combat/targetdown.h"
#include "engine/reflect/describe.h"

void BuildingTarget::OnBroken() { targetDown(rewardcoins); }

MF_DESCRIBE(BuildingTarget) {
  t.field("rewardcoins", &BuildingTarget::rewardcoins);
  t.method("OnBroken", &BuildingTarget::OnBroken);
}
