/*
 * Gives the hook an empty body, so overriding it is optional.
 */
#include "combat/FlightOnDead.h"

#include "engine/reflect/describe.h"

void FlightOnDead::OnDead(mf::Ref<mf::SceneObject>) {}

MF_DESCRIBE(FlightOnDead) { t.method("OnDead", &FlightOnDead::OnDead); }
