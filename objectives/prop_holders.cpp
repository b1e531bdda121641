/*
 * Registers the holders' fields for reflection; pathsetter has none.
 */
#include "objectives/prop_holders.h"

#include "engine/reflect/describe.h"

MF_DESCRIBE(enemypaths) { t.field("pathz", &enemypaths::pathz); }
MF_DESCRIBE(pathsetter) {}
MF_DESCRIBE(BattleCenter) { t.field("FixedFloor", &BattleCenter::FixedFloor); }
