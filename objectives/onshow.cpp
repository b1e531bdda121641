/*
 * Invokes the whole bound list at every enable, remembering no earlier run.
 */
#include "objectives/onshow.h"

#include "engine/reflect/describe.h"

MF_DESCRIBE(onshow) { t.field("calls", &onshow::calls); }

void onshow::onEnable() { mf::invokeAll(calls); }
