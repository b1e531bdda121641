/*
 * Registers the two lists by name and adds no behaviour.
 */
#include "combat/weapons.h"

#include "engine/reflect/describe.h"

MF_DESCRIBE(weapons) { t.field("guns", &weapons::guns).field("firebuttons", &weapons::firebuttons); }
