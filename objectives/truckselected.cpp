/*
 * Asks chosenShopItem() afresh on each call, passing the list's length, and returns the vehicle at
 * that index.
 */
#include "objectives/truckselected.h"

#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"
#include "gameplay/saved_keys.h"

using namespace mf;

MF_DESCRIBE(truckselected) { t.field("trucks", &truckselected::trucks); }

SceneObject& truckselected::selected() const { return *trucks[gameplay::chosenShopItem(trucks.length())]; }
